#!/usr/bin/env bash
# The Debian packages as a user gets them (brindock, brindock-data and brindock-wine, made by
# scripts/build-deb.sh), unpacked with dpkg -x into a scratch root, then used with the build
# folder out of reach (a private mount namespace with an
# empty tmpfs over it, so nothing can be loaded from the build): every program answers --help
# and --version, the installed brindock-check finds no problem in the installed sample store,
# brindock-sample copies the store on its first run and plays it, and a clip of the sample store
# plays in the window through the installed clip module, one of its frames seen on the screen.
# Usage: package_sample.sh BUILD_DIR DEB...   (BUILD_DIR: the build folder of the packages, whose
# journey tools read the screen)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
e2e=$here/../e2e
# shellcheck source=../e2e/lib.sh
. "$e2e/lib.sh"

if [ "${1:-}" = --inside ]; then
  # Second half, in its own mount namespace: E2E_WORK, DISPLAY and the root come from the first.
  shift
  build=$1 root=$2
  E2E_WORK=$3
  cd "$E2E_WORK"  # the current folder may be in the build folder, about to be hidden
  mount -t tmpfs -o size=1m,mode=0755 tmpfs "$build" || e2e_fail "cannot hide $build"
  [ -z "$(ls -A "$build")" ] || e2e_fail "the build folder is still in reach"
  unset BRINDOCK_MEDIA_MODULE BRINDOCK_STORE
  trap 'for p in "${E2E_PIDS[@]}"; do kill -9 "$p" 2>/dev/null || true; done' EXIT
  E2E_TOOLS=$E2E_WORK/tools
  bin=$root/usr/bin
  share=$root/usr/share

  # --help and --version on standard output with exit status 0; usage errors on standard error
  # with exit status 2.
  for program in brindock brindock-sample brindock-check brindock-replay brindock-shots \
    brindock-storegen brindock-wine-setup; do
    out=$("$bin/$program" --help) || e2e_fail "$program --help failed"
    grep -q "^usage: $program" <<<"$out" || e2e_fail "$program --help says: $out"
    out=$("$bin/$program" --version) || e2e_fail "$program --version failed"
    [[ "$out" =~ ^$program\ [0-9]+\.[0-9]+ ]] || e2e_fail "$program --version says: $out"
    [ -s "$share/man/man1/$program.1.gz" ] || e2e_fail "no manual page for $program"
    gzip -t "$share/man/man1/$program.1.gz" || e2e_fail "the manual page of $program is not gzip"
    [ "$program" = brindock ] && continue  # its one argument is the launch keyword
    status=0
    out=$("$bin/$program" --no-such-option 2>"$E2E_WORK/usage.err") || status=$?
    [ "$status" = 2 ] && [ -z "$out" ] && grep -q "usage: $program" "$E2E_WORK/usage.err" ||
      e2e_fail "$program with a bad option: status $status, out '$out', err $(cat "$E2E_WORK/usage.err")"
  done

  # The installed set-up command puts the installed launcher in a game's store folder.
  game="$E2E_WORK/game"
  mkdir -p "$game/rooms" "$game/misc"
  echo "MZ original" >"$game/STORE.EXE"
  "$bin/brindock-wine-setup" "$game" STORE.EXE >"$E2E_WORK/setup.log" 2>&1 &&
    cmp -s "$game/STORE.EXE" "$share/brindock/wine/brindock-launcher.exe" ||
    e2e_fail "brindock-wine-setup: $(cat "$E2E_WORK/setup.log")"

  # Run where it is installed, the store writes nothing into its folder (it has no GAME folder),
  # so that removing the packages leaves nothing behind.
  installed="$share/brindock/sample-store"
  before=$(find "$installed" | sort)
  (cd "$installed" && BRINDOCK_FIRST_FRAME=exit timeout 60 "$bin/brindock" ZORBALIN GAME) \
    >"$E2E_WORK/installed.log" 2>&1 || e2e_fail "the installed store: $(cat "$E2E_WORK/installed.log")"
  grep -q '^brindock-frame ' "$E2E_WORK/installed.log" ||
    e2e_fail "the installed store showed no frame: $(cat "$E2E_WORK/installed.log")"
  [ "$(find "$installed" | sort)" = "$before" ] ||
    e2e_fail "the store wrote into its installed folder: $(diff <(echo "$before") <(find "$installed" | sort))"

  # The validator reads every clip through the installed module.
  out=$("$bin/brindock-check" "$share/brindock/sample-store") ||
    e2e_fail "brindock-check on the installed sample store: $out"
  grep -q "no problems" <<<"$out" || e2e_fail "brindock-check says: $out"
  # The clip's middle frame and the rooms before and after it, rendered by the installed tool.
  "$bin/brindock-shots" "$share/brindock/sample-store" "$E2E_WORK/shots" >/dev/null ||
    e2e_fail "brindock-shots failed"

  home="$E2E_WORK/home"
  mkdir -p "$home"
  run_sample() {
    (cd "$home" && HOME=$home XDG_DATA_HOME=$home/data BRINDOCK_FIRST_FRAME=exit \
      timeout 60 "$bin/brindock-sample" "$@") >"$E2E_WORK/sample.log" 2>&1 ||
      e2e_fail "brindock-sample failed: $(cat "$E2E_WORK/sample.log")"
    grep -q '^brindock-frame ' "$E2E_WORK/sample.log" ||
      e2e_fail "no first frame: $(cat "$E2E_WORK/sample.log")"
    if grep -qi 'error' "$E2E_WORK/sample.log"; then
      e2e_fail "errors on the way: $(cat "$E2E_WORK/sample.log")"
    fi
  }
  run_sample
  store="$home/data/brindock"
  [ -f "$store/rooms/OUTSIDE.map" ] || e2e_fail "the sample store was not copied to $store"
  [ -d "$store/GAME" ] || e2e_fail "no GAME folder in $store"
  [ -w "$store/rooms/OUTSIDE.map" ] || e2e_fail "the copy is not the user's to change"
  echo "kept" >"$store/marker"
  run_sample INSIDE
  [ -f "$store/marker" ] || e2e_fail "the second run copied the store again"

  # A point where the door clip's middle frame differs from both rooms it lies between.
  point=$(python3 "$e2e/lib_bmp.py" distinct "$E2E_WORK/shots/clip-door.bmp" \
    "$E2E_WORK/shots/room-OUTSIDE.bmp" "$E2E_WORK/shots/room-INSIDE.bmp") ||
    e2e_fail "no point tells the clip from the rooms"
  read -r px py want <<<"$point"
  (cd "$home" && HOME=$home XDG_DATA_HOME=$home/data BRINDOCK_CLIP_STATS=1 \
    exec "$bin/brindock-sample") >"$E2E_WORK/clip.log" 2>&1 &
  pid=$!
  E2E_PIDS+=("$pid")
  wid=$(e2e_wait_window '^Brindock$')
  sleep 1.5  # the room's pause after loading
  e2e_click_at "$wid" 200 315  # the shop door: O:door:INSIDE
  deadline=$((SECONDS + 15))
  seen=""
  while [ "$SECONDS" -lt "$deadline" ]; do
    got=$(e2e_pixel_at "$wid" "$px" "$py")
    if [ -n "$got" ] && e2e_same_color "$got" "$want" 6; then
      seen=yes
      break
    fi
  done
  [ -n "$seen" ] || e2e_fail "the clip's frame never showed at ($px,$py) (want $want): $(cat "$E2E_WORK/clip.log")"
  e2e_close_window "$wid"
  e2e_wait_exit "$pid" 20
  grep -qE '^brindock-clip frames=[1-9]' "$E2E_WORK/clip.log" ||
    e2e_fail "no clip frames reported: $(cat "$E2E_WORK/clip.log")"
  if grep -qi 'error\|cannot' "$E2E_WORK/clip.log"; then
    e2e_fail "errors while the clip played: $(cat "$E2E_WORK/clip.log")"
  fi
  echo "package_sample: clip frame seen at ($px,$py): $want"
  exit 0
fi

build=$(cd "${1:?usage: package_sample.sh BUILD_DIR DEB...}" && pwd)
shift
[ $# -gt 0 ] || e2e_fail "usage: package_sample.sh BUILD_DIR DEB..."
command -v dpkg-deb >/dev/null || e2e_fail "dpkg-deb is not installed"
[ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null ||
  e2e_fail "this journey hides the build folder in a mount namespace: run it as root"
e2e_setup "$build"

# Installed by dpkg into a root of its own (the packages have no maintainer scripts; the
# libraries they depend on are this machine's).
root="$E2E_WORK/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
debs=()
for deb in "$@"; do
  case $(dpkg-deb -f "$deb" Package) in
    *-dbgsym) ;;
    *) debs+=("$deb") ;;
  esac
done
dpkg --root="$root" --force-depends -i "${debs[@]}" >"$E2E_WORK/dpkg.log" 2>&1 ||
  e2e_fail "dpkg -i: $(cat "$E2E_WORK/dpkg.log")"
for f in usr/bin/brindock usr/bin/brindock-sample usr/bin/brindock-replay usr/bin/brindock-check \
  usr/lib/brindock/brindock_media.so usr/share/brindock/sample-store/rooms/OUTSIDE.map \
  usr/share/applications/org.brindock.Sample.desktop usr/share/icons/hicolor/48x48/apps/org.brindock.Sample.png \
  usr/share/metainfo/org.brindock.Sample.metainfo.xml usr/share/doc/brindock/copyright \
  usr/share/doc/brindock-data/copyright usr/share/brindock/wine/brindock-launcher.exe \
  usr/bin/brindock-wine-setup; do
  [ -e "$root/$f" ] || e2e_fail "the packages have no /$f"
done
# The installed sample store has no GAME folder: its selections are the player's copy's.
[ ! -e "$root/usr/share/brindock/sample-store/GAME" ] || e2e_fail "the packages hold a GAME folder"
[ ! -e "$root/usr/share/brindock/sample-store/brindock" ] || e2e_fail "the program is in the store"
if grep -rlaF "$build" "$root/usr/bin" "$root/usr/lib"; then
  e2e_fail "the build folder's path is in the installed programs"
fi
# The helper that reads screen pixels, from the build, before the build goes out of reach.
mkdir -p "$E2E_WORK/tools"
cp "$build/tests/e2e/x_pixel" "$build/tests/e2e/x_close_window" "$E2E_WORK/tools/"
# The journeys' own X server stays this one's; only the mounts are private.
trap - EXIT
status=0
unshare -m --propagation private bash "${BASH_SOURCE[0]}" --inside "$build" "$root" "$E2E_WORK" ||
  status=$?
E2E_PIDS=()
trap e2e_cleanup EXIT
[ "$status" = 0 ] || exit "$status"
# Purged, the packages leave nothing behind.
dpkg --root="$root" --purge brindock-wine brindock brindock-data >"$E2E_WORK/purge.log" 2>&1 ||
  e2e_fail "dpkg --purge: $(cat "$E2E_WORK/purge.log")"
left=$(find "$root" -mindepth 1 -path "$root/var" -prune -o -print)
[ -z "$left" ] || e2e_fail "left after purge: $left"
if grep -qi "not empty" "$E2E_WORK/purge.log"; then
  e2e_fail "dpkg --purge: $(cat "$E2E_WORK/purge.log")"
fi
echo "package_sample: ok"
