#!/usr/bin/env bash
# brindock-sample's first-run copy of the sample store: made in a temporary folder beside its
# place and renamed into place only once complete, so a copy cut short (the copier killed, a
# full disk) is never taken for a store, and the next run copies again; what a copier killed
# outright leaves is removed by a later run, never while a copy is being made. Runs the configured
# script in a scratch install with a stand-in brindock that reports the store it was given.
# Usage: sample_copy.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: sample_copy.sh BUILD_DIR}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/brindock-sample-copy-XXXXXX")
trap 'umount "$work/full" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
  echo "sample_copy FAILED: $*" >&2
  exit 1
}

root=$work/usr
mkdir -p "$root/bin" "$root/share/brindock/sample-store/rooms" "$work/fakes"
install -m 0755 "$build/brindock-sample" "$root/bin/brindock-sample"
cat >"$root/bin/brindock" <<'STANDIN'
#!/bin/sh
echo "store=$BRINDOCK_STORE args=$*"
STANDIN
chmod 0755 "$root/bin/brindock"
share=$root/share/brindock/sample-store
printf 'OUTSIDE\r\n' >"$share/rooms/OUTSIDE.map"
# A store of some size (2 MiB), so a small disk fills in the middle of the copy.
for i in 1 2 3 4 5 6 7 8; do head -c 262144 /dev/urandom >"$share/rooms/clip$i.anm"; done
chmod -R a-w "$share"  # as installed: read-only for the user

sample() { env -u BRINDOCK_STORE HOME="$work/home" XDG_DATA_HOME="$1" "$root/bin/brindock-sample" "${@:2}"; }
partials() { find "$1" -maxdepth 1 -name '.brindock.partial.*' | wc -l; }

# Usage, --help and --version.
out=$(sample "$work/d0" --help) || fail "--help failed"
grep -q '^usage: brindock-sample' <<<"$out" || fail "--help says: $out"
out=$(sample "$work/d0" --version) || fail "--version failed"
grep -qE '^brindock-sample [0-9]' <<<"$out" || fail "--version says: $out"
status=0
err=$(sample "$work/d0" --bogus 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] && grep -q usage <<<"$err" || fail "a bad option gave $status: $err"
status=0
sample "$work/d0" A B >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "two arguments gave $status"
[ ! -e "$work/d0" ] || fail "usage errors made the data folder"

# A normal first run: the store is copied whole, writable, with its GAME folder, and played.
out=$(sample "$work/d1" INSIDE) || fail "the first run failed"
case "$out" in
  "store=$work/d1/brindock args="*" INSIDE") ;;
  *) fail "brindock was run as: $out" ;;
esac
cmp -s "$share/rooms/clip8.anm" "$work/d1/brindock/rooms/clip8.anm" || fail "the copy differs"
[ -d "$work/d1/brindock/GAME" ] && [ -w "$work/d1/brindock/rooms/OUTSIDE.map" ] ||
  fail "the copy has no GAME folder or is not writable"
[ "$(partials "$work/d1")" = 0 ] || fail "a temporary folder was left behind"

# The copier killed in the middle (as by SIGKILL): no store appears; the next run copies again.
cat >"$work/fakes/cp" <<'FAKE'
#!/bin/sh
# Called as cp -R SHARE/. PARTIAL/: copies one file, then the copying shell is killed outright.
mkdir -p "$3/rooms" && /bin/cp "${2%/.}/rooms/OUTSIDE.map" "$3/rooms/"
kill -9 "$PPID"
FAKE
chmod 0755 "$work/fakes/cp"
status=0
PATH="$work/fakes:$PATH" sample "$work/d2" >/dev/null 2>&1 || status=$?
[ "$status" != 0 ] || fail "the killed run reported success"
[ ! -e "$work/d2/brindock" ] || fail "a killed copy was put in place of the store"
[ "$(partials "$work/d2")" = 1 ] || fail "the killed copy is not where it was made"
out=$(sample "$work/d2") || fail "the run after the killed one failed"
cmp -s "$share/rooms/clip8.anm" "$work/d2/brindock/rooms/clip8.anm" || fail "the second copy is short"
[ "$(partials "$work/d2")" = 0 ] || fail "the killed copy's folder was left for good"

# A copy being made (the lock on the data folder held, as a copying run holds it) keeps its
# folder from a run that plays the store meanwhile; once it is over, a later run removes it.
mkdir "$work/d2/.brindock.partial.busy"
flock -o "$work/d2" sleep 5 &  # -o: the lock is flock's own, let go when it is killed
holder=$!
for _ in $(seq 1 50); do flock -n "$work/d2" true || break; sleep 0.1; done
sample "$work/d2" >/dev/null || fail "a run beside a copy being made failed"
[ -d "$work/d2/.brindock.partial.busy" ] || fail "a copy still being made was removed"
kill "$holder"
wait "$holder" 2>/dev/null || true
sample "$work/d2" >/dev/null || fail "a run after the copy ended failed"
[ "$(partials "$work/d2")" = 0 ] || fail "a finished copy's leftover was not removed"

# With HOME unset (and no XDG_DATA_HOME) there is nowhere to copy to: 1, as for "cannot copy".
status=0
err=$(env -u HOME -u XDG_DATA_HOME -u BRINDOCK_STORE "$root/bin/brindock-sample" 2>&1) || status=$?
[ "$status" = 1 ] && grep -q 'HOME is not set' <<<"$err" || fail "HOME unset gave $status: $err"

# A full disk: the copy fails, says so, leaves nothing behind; brindock is not run.
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
  mkdir -p "$work/full"
  status=0
  err=$(unshare -m sh -c 'mount -t tmpfs -o size=1m tmpfs "$1" && shift && "$@"' sh "$work/full" \
    env -u BRINDOCK_STORE HOME="$work/home" XDG_DATA_HOME="$work/full" "$root/bin/brindock-sample" 2>&1) ||
    status=$?
  [ "$status" = 1 ] || fail "a full disk gave $status: $err"
  grep -q 'cannot copy the sample store' <<<"$err" || fail "a full disk says: $err"
  grep -q 'store=' <<<"$err" && fail "brindock was run on a short copy"
  echo "sample_copy: full disk checked on a 1 MiB tmpfs"
else
  # Without the right to mount, a copier that fails as on a full disk.
  printf '#!/bin/sh\n/bin/cp "$@" 2>/dev/null; echo "cp: No space left on device" >&2; exit 1\n' \
    >"$work/fakes/cp"
  status=0
  err=$(PATH="$work/fakes:$PATH" sample "$work/d3" 2>&1) || status=$?
  [ "$status" = 1 ] && grep -q 'cannot copy the sample store' <<<"$err" || fail "a failed copy gave $status: $err"
  [ ! -e "$work/d3/brindock" ] && [ "$(partials "$work/d3")" = 0 ] || fail "a failed copy left files"
fi

# Something else in the store's place is left alone; an empty folder there is replaced.
mkdir -p "$work/d4/brindock" && echo mine >"$work/d4/brindock/notes"
status=0
sample "$work/d4" >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] && [ "$(cat "$work/d4/brindock/notes")" = mine ] || fail "a foreign folder was not left alone"
mkdir -p "$work/d5/brindock"
sample "$work/d5" >/dev/null || fail "an empty folder in the store's place stopped the copy"
[ -f "$work/d5/brindock/rooms/OUTSIDE.map" ] || fail "no copy over the empty folder"
echo "sample_copy: ok"
