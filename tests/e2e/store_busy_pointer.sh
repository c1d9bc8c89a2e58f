#!/usr/bin/env bash
# A pointer that comes to rest on a zone of the next room while the store is busy (the click
# sound, the slide, the 500 ms pause after the room load) lights that zone once the store is
# ready, without moving again.
# Usage: store_busy_pointer.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$here/store_commands.sh"

build=$(cd "${1:?usage: store_busy_pointer.sh BUILD_DIR}" && pwd)
e2e_setup "$build"
tienda_prepare "$build" \
  "ROOMA:0000ff:ffff00:008000:O:NULL:ROOMB@100,100,200,150" \
  "ROOMB:800000:ff8080:400040:N@320,0,300,200"

e2e_start store "$BRINDOCK" ZORBALIN ROOMA
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
e2e_expect_pixel "$wid" 500 350 0,128,0

tienda_hover "$wid" 160 160 255,255,0
e2e_geometry "$wid"
xdotool click 1 mousemove $((E2E_X + 450)) $((E2E_Y + 100))
# The room changes under the resting pointer; its zone lights once the pause is over.
e2e_expect_pixel "$wid" 500 350 64,0,64
e2e_expect_pixel "$wid" 450 100 255,128,128
kill -0 "$pid" || e2e_fail "the store ended"
e2e_close_window "$wid"
e2e_wait_exit "$pid"
echo "store_busy_pointer: ok"
