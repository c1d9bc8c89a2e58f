#!/usr/bin/env bash
# The program entry in the real window under Xvfb:
#  1. A wrong launch keyword shows the error box; closing it ends the program with 255 (-1).
#  2. The keyword and a room: the window opens on that room with the name panel, a zone
#     lights under the pointer, and closing the window ends the program with 0.
#  3. Started from another folder, the store still finds its files beside the program.
#  4. Without a display the program says so and ends with 1 instead of running unseen.
# Usage: store_entry.sh BUILD_DIR
set -euo pipefail
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$E2E_HERE/store_commands.sh"

# The screen window is centred on the 1024 x 768 display.
SX=192
SY=144

expect_exit() {  # PID CODE [LOG]
  e2e_wait_exit "$1" 30
  [ "$E2E_EXIT" = "$2" ] ||
    e2e_fail "exit code $E2E_EXIT, expected $2${3:+; its output: $(cat "$3" 2>/dev/null)}"
}

main() {
  local build pid wid box i other status
  build=$(cd "${1:?usage: store_entry.sh BUILD_DIR}" && pwd)
  E2E_SCREEN=1024x768x24 e2e_setup "$build"
  tienda_prepare "$build" "ROOMA:0000ff:ffff00:008000:N@100,100,200,150"

  # 1. A wrong keyword: the error box, then 255; nothing is written. The box's text also goes
  # to standard error; where the X server cannot show SDL's box (no core fonts) that is all
  # there is, and the program goes on as if it had been closed.
  e2e_start refused "$BRINDOCK" WRONG ROOMA
  pid=$E2E_PID
  for i in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    box=$(e2e_find_box Error)
    if [ -n "$box" ]; then
      e2e_close_window "$box"
      break
    fi
    sleep 0.1
  done
  expect_exit "$pid" 255 "$E2E_WORK/refused.log"
  grep -qx "Error: You must run ZORBALIN.EXE to enter Brindock." "$E2E_WORK/refused.log" ||
    e2e_fail "refusal: $(cat "$E2E_WORK/refused.log")"
  [ ! -e GAME/SELECT.DAT ] || e2e_fail "SELECT.DAT written after a refusal"

  # 2. The keyword and a room.
  e2e_start store "$BRINDOCK" ZORBALIN ROOMA
  pid=$E2E_PID
  wid=$(e2e_wait_window '^Brindock$')
  e2e_expect_screen_pixel $((SX + 500)) $((SY + 350)) 0,128,0   # the room's background
  e2e_expect_screen_pixel $((SX + 10)) $((SY + 470)) 128,128,128  # the name panel, slid in
  xdotool mousemove $((SX + 150)) $((SY + 150))
  xdotool mousemove $((SX + 160)) $((SY + 160))
  e2e_expect_screen_pixel $((SX + 160)) $((SY + 160)) 255,255,0  # the zone lights
  e2e_close_window "$wid"
  expect_exit "$pid" 0
  [ "$(tienda_hex GAME/SELECT.DAT)" = "01000000""01000000""00000000""00000000""0a000000" ] ||
    e2e_fail "SELECT.DAT: $(tienda_hex GAME/SELECT.DAT)"

  # 3. From another folder: rooms come through the program's folder, the strip font of the
  # panel's title through the same fallback.
  other="$E2E_WORK/elsewhere"
  mkdir -p "$other"
  (cd "$other" && exec "$BRINDOCK" ZORBALIN ROOMA) >"$E2E_WORK/elsewhere.log" 2>&1 &
  pid=$!
  E2E_PIDS+=("$pid")
  wid=$(e2e_wait_window '^Brindock$')
  e2e_expect_screen_pixel $((SX + 500)) $((SY + 350)) 0,128,0
  e2e_expect_screen_pixel $((SX + 10)) $((SY + 470)) 128,128,128
  e2e_close_window "$wid"
  expect_exit "$pid" 0

  # 4. No display.
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$BRINDOCK" ZORBALIN ROOMA 2>"$E2E_WORK/nodisplay.log" ||
    status=$?
  [ "$status" = 1 ] || e2e_fail "exit $status without a display"
  grep -q "no display" "$E2E_WORK/nodisplay.log" ||
    e2e_fail "no reason given: $(cat "$E2E_WORK/nodisplay.log")"
  echo "store_entry: ok"
}

main "$@"
