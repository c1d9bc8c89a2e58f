#!/usr/bin/env bash
# The store shown scaled on a large display (Xvfb of 1600 x 1200), in the real window:
#  1. BRINDOCK_SCALE=2: the screen is 1280 x 960, centred; the zone under the pointer is the
#     one at half the window coordinates; the question dialog is scaled too and answered.
#  2. Alt+Enter makes the screen full screen (scale 2, black bars), the pointer still lands on
#     the right zone; Alt+Enter again brings back the 640 x 480 window.
# Usage: store_scaled.sh BUILD_DIR
set -euo pipefail
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$E2E_HERE/store_commands.sh"

expect_geometry() {  # WID X Y W H
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while :; do
    e2e_geometry "$1"
    [ "$E2E_X,$E2E_Y,$E2E_W,$E2E_H" = "$2,$3,$4,$5" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] ||
      e2e_fail "window $1 is at $E2E_X,$E2E_Y size ${E2E_W}x$E2E_H, not $2,$3 ${4}x$5"
    sleep 0.1
  done
}

# Two zones with the same command: the left upper quarter and the right lower quarter.
ROOM="ROOMQ:0000ff:ffff00:008000:Q@0,0,320,240|Q@320,240,320,240"
BLUE=0,0,255
YELLOW=255,255,0

main() {
  local build
  build=$(cd "${1:?usage: store_scaled.sh BUILD_DIR}" && pwd)
  E2E_SCREEN=1600x1200x24 e2e_setup "$build"
  tienda_prepare "$build" "$ROOM"

  # 1. Twice the size.
  BRINDOCK_SCALE=2 e2e_start scaled "$BRINDOCK" ZORBALIN ROOMQ
  local pid=$E2E_PID wid dlg
  wid=$(e2e_wait_window '^Brindock$')
  expect_geometry "$wid" 160 120 1280 960
  # The pointer starts over the lower zone (the middle of the display); away from it, the
  # zone shows its unlit picture.
  e2e_move_to "$wid" 1200 200  # the screen's (600, 100): no zone
  e2e_expect_pixel "$wid" 1100 900 "$BLUE"
  # Window (500, 400) is the screen's (250, 200): the upper zone lights, the lower does not.
  tienda_hover "$wid" 500 400 "$YELLOW"
  e2e_expect_pixel "$wid" 100 100 "$YELLOW"
  e2e_expect_pixel "$wid" 1100 900 "$BLUE"
  xdotool click 1
  dlg=$(e2e_wait_window '^Dialogo$')
  expect_geometry "$dlg" 500 500 600 200
  tienda_hover "$dlg" 202 162 200,0,200  # "yes" at (101, 81) of the dialog
  xdotool click 1
  e2e_wait_exit "$pid"
  [ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT after Q answered yes, not 0"

  # 2. Alt+Enter from the default size.
  e2e_start toggled "$BRINDOCK" ZORBALIN ROOMQ
  pid=$E2E_PID
  wid=$(e2e_wait_window '^Brindock$')
  expect_geometry "$wid" 480 360 640 480
  e2e_expect_pixel "$wid" 100 100 0,128,0
  sleep 0.7  # the room's pause drops input
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key --window "$wid" alt+Return
  expect_geometry "$wid" 0 0 1600 1200
  e2e_expect_pixel "$wid" 5 5 0,0,0  # the bars
  e2e_expect_pixel "$wid" $((160 + 100)) $((120 + 100)) 0,128,0
  tienda_hover "$wid" $((160 + 2 * 250)) $((120 + 2 * 200)) "$YELLOW"
  e2e_expect_pixel "$wid" $((160 + 1100)) $((120 + 900)) "$BLUE"
  # A click on a bar is not the screen's: no dialog opens.
  e2e_click_at "$wid" 50 600
  sleep 0.5
  xdotool search --onlyvisible --name '^Dialogo$' >/dev/null 2>&1 &&
    e2e_fail "a click on the bar reached the screen"
  xdotool key --window "$wid" alt+Return
  expect_geometry "$wid" 480 360 640 480
  tienda_hover "$wid" 100 100 "$YELLOW"
  xdotool click 1
  dlg=$(e2e_wait_window '^Dialogo$')
  expect_geometry "$dlg" 650 550 300 100
  tienda_hover "$dlg" 101 81 200,0,200
  xdotool click 1
  e2e_wait_exit "$pid"
  [ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT after Q answered yes, not 0"
  echo "store_scaled: ok"
}

main "$@"
