#!/usr/bin/env bash
# The Debian package as a user gets it: cpack -G DEB, unpacked with dpkg -x into a scratch
# root, then brindock-sample run from there to its first frame under Xvfb. The first run copies
# the sample store to $XDG_DATA_HOME/brindock (the installed program finds it through
# BRINDOCK_STORE); a second run plays that copy without copying again.
# Usage: package_sample.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"

build=$(cd "${1:?usage: package_sample.sh BUILD_DIR}" && pwd)
command -v cpack >/dev/null || e2e_fail "cpack is not installed"
command -v dpkg >/dev/null || e2e_fail "dpkg is not installed"
e2e_setup "$build"

(cd "$build" && cpack -G DEB -B "$E2E_WORK/pkg" >"$E2E_WORK/cpack.log" 2>&1) ||
  e2e_fail "cpack failed: $(tail -n 20 "$E2E_WORK/cpack.log")"
debs=("$E2E_WORK"/pkg/*.deb)
deb=${debs[0]}
[ -f "$deb" ] || e2e_fail "no .deb made"
root="$E2E_WORK/root"
dpkg -x "$deb" "$root"
for f in usr/bin/brindock usr/bin/brindock-sample usr/bin/brindock-replay usr/bin/brindock-check \
  usr/share/brindock/sample-store/rooms/OUTSIDE.map; do
  [ -e "$root/$f" ] || e2e_fail "the package has no /$f"
done
[ ! -e "$root/usr/share/brindock/sample-store/brindock" ] || e2e_fail "the program is in the store"

home="$E2E_WORK/home"
mkdir -p "$home"
run_sample() {
  (cd "$home" && HOME=$home XDG_DATA_HOME=$home/data BRINDOCK_FIRST_FRAME=exit \
    timeout 60 "$root/usr/bin/brindock-sample" "$@") >"$E2E_WORK/sample.log" 2>&1 ||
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
echo "package_sample: ok"
