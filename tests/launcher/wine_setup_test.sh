#!/usr/bin/env bash
# brindock-wine-setup on scratch game folders: it puts the launcher in place of the store's
# program and keeps the original, undoes that, and refuses whatever could lose the original or
# is not a store, each time saying so; a refusal changes nothing.
# Usage: wine_setup_test.sh BUILD_DIR/launcher/brindock-wine-setup
set -euo pipefail
setup=$(readlink -f "${1:?usage: wine_setup_test.sh SETUP_SCRIPT}")
launcher=$(dirname "$setup")/brindock-launcher.exe
[ -f "$launcher" ] || { echo "no launcher beside $setup" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/brindock-wine-setup.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Runs the set-up; STATUS, OUT and ERR hold what it did.
run() {
  STATUS=0
  "$setup" "$@" >"$work/out" 2>"$work/err" || STATUS=$?
  OUT=$(cat "$work/out")
  ERR=$(cat "$work/err")
}

# expect NAME STATUS PATTERN: the last run ended with STATUS and said PATTERN (grep -E, on
# standard output for status 0, on standard error otherwise).
expect() {
  local name=$1 status=$2 pattern=$3 said
  said=$OUT
  [ "$status" = 0 ] || said=$ERR
  [ "$STATUS" = "$status" ] || fail "$name: status $STATUS, not $status (out: $OUT; err: $ERR)"
  grep -qE -- "$pattern" <<<"$said" || fail "$name: said '$said', not /$pattern/"
}

# A fresh game folder with a store's data (folders in the letter cases of a Windows disc) and
# its program store.exe; prints its path.
game_folder() {
  local dir=$work/$1
  rm -rf "$dir"
  mkdir -p "$dir/ROOMS" "$dir/Misc" "$dir/GAME"
  printf 'MZ original store program\n' >"$dir/store.exe"
  chmod 0750 "$dir/store.exe"
  echo "$dir"
}

# The folder's listing with each file's checksum: what a refusal must leave as it was.
snapshot() {
  (cd "$1" && find . -type f -exec md5sum {} + | sort)
}

# Usage, help and version.
run --help
expect "--help" 0 "^usage: brindock-wine-setup \[--undo\] GAME_STORE_FOLDER STORE_EXE_NAME"
run --version
expect "--version" 0 "^brindock-wine-setup [0-9]+\.[0-9]+"
for args in "" "--undo" "onlyone" "a b c" "--bogus a b" "--undo --undo a b"; do
  # shellcheck disable=SC2086  # the words of each case
  run $args
  expect "usage '$args'" 2 "^usage: brindock-wine-setup"
  [ -z "$OUT" ] || fail "usage '$args': wrote '$OUT' to standard output"
done

# Set-up, found in any letter case, the original kept with its mode; again: nothing to do.
dir=$(game_folder plain)
cp "$dir/store.exe" "$work/original"
run "$dir" STORE.EXE
expect "set-up" 0 "kept the original store program as .*/store\.exe\.orig"
cmp -s "$dir/store.exe" "$launcher" || fail "set-up: store.exe is not the launcher"
cmp -s "$dir/store.exe.orig" "$work/original" || fail "set-up: store.exe.orig is not the original"
[ "$(stat -c %a "$dir/store.exe")" = 750 ] || fail "set-up: the launcher's mode is $(stat -c %a "$dir/store.exe")"
[ -z "$(find "$dir" -name '.brindock-launcher.*')" ] || fail "set-up: a temporary file is left"
grep -q "no brindock in" <<<"$ERR" || fail "set-up: no note that there is no store program: $ERR"
before=$(snapshot "$dir")
run "$dir" store.exe
expect "set-up again" 0 "already the launcher"
[ "$(snapshot "$dir")" = "$before" ] || fail "set-up again: the folder changed"

# Undo, and undo again.
run --undo "$dir" store.exe
expect "undo" 0 "put the original store program back"
cmp -s "$dir/store.exe" "$work/original" || fail "undo: store.exe is not the original"
[ ! -e "$dir/store.exe.orig" ] || fail "undo: store.exe.orig is left"
run --undo "$dir" store.exe
expect "undo again" 0 "nothing to undo"
cmp -s "$dir/store.exe" "$work/original" || fail "undo again: store.exe changed"

# The launcher missing from its place is put back; an older launcher is replaced; the kept
# original stays as it was both times.
run "$dir" store.exe
rm "$dir/store.exe"
run "$dir" store.exe
expect "launcher missing" 0 "put the launcher back"
cmp -s "$dir/store.exe" "$launcher" || fail "launcher missing: not put back"
printf 'MZ brindock-launcher of another version\n' >"$dir/store.exe"
run "$dir" store.exe
expect "older launcher" 0 "updated the launcher"
cmp -s "$dir/store.exe" "$launcher" && cmp -s "$dir/store.exe.orig" "$work/original" ||
  fail "older launcher: store.exe or the original is wrong"

# A kept copy identical to the program does not stop the set-up.
dir=$(game_folder same)
cp "$dir/store.exe" "$dir/store.exe.orig"
run "$dir" store.exe
expect "identical kept copy" 0 "kept the original"
cmp -s "$dir/store.exe" "$launcher" || fail "identical kept copy: no launcher"

# Refusals: each leaves the folder as it was.
refuse() {
  local name=$1 dir=$2 pattern=$3 before
  shift 3
  before=$(snapshot "$dir")
  run "$@"
  expect "$name" 1 "$pattern"
  [ "$(snapshot "$dir")" = "$before" ] || fail "$name: the folder changed"
}
dir=$(game_folder nostore)
rm -r "$dir/ROOMS"
refuse "no rooms folder" "$dir" "holds no store" "$dir" store.exe
dir=$(game_folder roomsfile)
rmdir "$dir/Misc"
touch "$dir/misc"
refuse "misc is a file" "$dir" "holds no store" "$dir" store.exe
dir=$(game_folder differs)
printf 'another program\n' >"$dir/STORE.EXE.ORIG"
refuse "kept name taken" "$dir" "already exists and differs" "$dir" store.exe
dir=$(game_folder missing)
refuse "no such program" "$dir" "has no GAME\.EXE" "$dir" GAME.EXE
refuse "a path for the name" "$dir" "not a path" "$dir" ../store.exe
refuse "not a folder" "$dir" "is not a folder" "$dir/nothing" store.exe
dir=$(game_folder twice)
printf 'MZ another\n' >"$dir/STORE.EXE"
refuse "two letter cases" "$dir" "more than one" "$dir" store.exe
dir=$(game_folder undo-other)
run "$dir" store.exe
printf 'a program put there since\n' >"$dir/store.exe"
refuse "undo over another program" "$dir" "not the launcher" --undo "$dir" store.exe
dir=$(game_folder undo-lost)
run "$dir" store.exe
rm "$dir/store.exe.orig"
refuse "undo with the original gone" "$dir" "original is not in" --undo "$dir" store.exe

# A set-up command without the launcher beside it nor installed.
mkdir -p "$work/bare/bin"
cp "$setup" "$work/bare/bin/"
dir=$(game_folder bare-game)
before=$(snapshot "$dir")
STATUS=0
"$work/bare/bin/brindock-wine-setup" "$dir" store.exe >"$work/out" 2>"$work/err" || STATUS=$?
[ "$STATUS" = 1 ] && grep -q "launcher brindock-launcher.exe is not installed" "$work/err" ||
  fail "no launcher: status $STATUS, $(cat "$work/err")"
[ "$(snapshot "$dir")" = "$before" ] || fail "no launcher: the folder changed"

[ "$failures" = 0 ] || exit 1
echo "wine_setup: ok"
