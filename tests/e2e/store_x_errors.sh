#!/usr/bin/env bash
# What the X server can do to a running store:
#  1. A protocol error on the store's own connection (requests to a window that no longer
#     exists) is logged and the store goes on: a zone still works and the exit code is right.
#  2. The X server goes away under a running store: the selections made so far are written
#     and the program ends with exit code 74.
# Usage: store_x_errors.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$here/store_commands.sh"

build=$(cd "${1:?usage: store_x_errors.sh BUILD_DIR}" && pwd)
# A server of its own: part 2 ends it.
E2E_SCREEN=${E2E_SCREEN:-1024x768x24}
e2e_setup "$build"
shim="$build/tests/e2e/x_fault.so"
[ -f "$shim" ] || e2e_fail "$shim is not built"
tienda_prepare "$build" "ROOMX:0000ff:ffff00:008000:X@320,0,300,200"

# 1. Requests to a gone window on the store's connection.
trigger="$E2E_WORK/fault-now" done_file="$E2E_WORK/fault-done"
# The sanitizer runtime need not come first when the shim is preloaded into a sanitizer build.
e2e_start store env LD_PRELOAD="$shim" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
  BRINDOCK_X_FAULT_TRIGGER="$trigger" BRINDOCK_X_FAULT_DONE="$done_file" \
  "$BRINDOCK" ZORBALIN ROOMX
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
e2e_expect_pixel "$wid" 500 350 0,128,0
touch "$trigger"
e2e_move_to "$wid" 100 300  # a move wakes the event wait
deadline=$((SECONDS + E2E_TIMEOUT))
until [ -e "$done_file" ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the fault was not made: $(cat "$E2E_WORK/store.log")"
  xdotool mousemove --window "$wid" 101 301
  sleep 0.1
  xdotool mousemove --window "$wid" 100 300
done
kill -0 "$pid" 2>/dev/null || e2e_fail "the store ended on a protocol error: $(cat "$E2E_WORK/store.log")"
grep -q "X error ignored: BadWindow" "$E2E_WORK/store.log" ||
  e2e_fail "the protocol error was not logged: $(cat "$E2E_WORK/store.log")"
tienda_hover "$wid" 410 110 255,255,0
xdotool click 1
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 10 ] || e2e_fail "exit code $E2E_EXIT after X, not 10: $(cat "$E2E_WORK/store.log")"

# 2. The server goes away after a setting was changed in the game menu.
e2e_start menu "$BRINDOCK" ZORBALIN MENUGAME
pid=$E2E_PID
wid=$(e2e_wait_window '^Menu Juego$')
e2e_expect_pixel "$wid" 5 5 20,20,80
e2e_click_at "$wid" $((299 + 7)) $((139 + 6))  # second two-way choice
e2e_expect_pixel "$wid" $((299 + 7)) $((139 + 6)) 250,200,0
{
  kill -9 "$E2E_XVFB_PID"
  wait "$E2E_XVFB_PID"
} 2>/dev/null || true
# A killed server leaves its lock and socket behind: ours go with it.
xnum=${DISPLAY#:}
if [ "$(tr -d ' \n' <"/tmp/.X$xnum-lock" 2>/dev/null)" = "$E2E_XVFB_PID" ]; then
  rm -f "/tmp/.X$xnum-lock" "/tmp/.X11-unix/X$xnum"
fi
E2E_XVFB_PID=""
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 74 ] || e2e_fail "exit code $E2E_EXIT when the display went away, not 74: $(cat "$E2E_WORK/menu.log")"
grep -q "connection to the display was lost" "$E2E_WORK/menu.log" ||
  e2e_fail "the loss was not logged: $(cat "$E2E_WORK/menu.log")"
[ "$(tienda_hex GAME/SELECT.DAT | cut -c 17-24)" = "01000000" ] ||
  e2e_fail "SELECT.DAT holds $(tienda_hex GAME/SELECT.DAT)"
echo "store_x_errors: ok"
