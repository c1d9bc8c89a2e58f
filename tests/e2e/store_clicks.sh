#!/usr/bin/env bash
# A journey of clicks in the real window under Xvfb: a zone whose command plays a clip brings
# the player into the next room; there a question answered no keeps the store open, and a
# zone with command X hands over to the game with the default game choice.
# Usage: store_clicks.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$here/store_commands.sh"

build=$(cd "${1:?usage: store_clicks.sh BUILD_DIR}" && pwd)
e2e_setup "$build"
tienda_prepare "$build" \
  "ROOMA:0000ff:ffff00:008000:O:clip:ROOMB@100,100,200,150" \
  "ROOMB:800000:ff8080:400040:Q@0,0,300,200|X@320,0,300,200"

e2e_start store "$BRINDOCK" ZORBALIN ROOMA
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
e2e_expect_pixel "$wid" 500 350 0,128,0

# The zone lights up under the pointer; its click plays the clip and loads ROOMB.
tienda_hover "$wid" 160 160 255,255,0
xdotool click 1
e2e_expect_pixel "$wid" 500 350 64,0,64

# A question answered no: the dialog goes and the store stays, and the room is painted once
# (one slide of the panel, counted near the top of the panel strip).
tienda_hover "$wid" 110 110 255,128,128
e2e_watch_start "$wid" 10 370
xdotool click 1
dlg=$(e2e_wait_window '^Dialogo$')
e2e_expect_pixel "$dlg" 3 6 40,0,40
tienda_hover "$dlg" 181 81 200,0,200  # no lights up
e2e_geometry "$dlg"  # before the click: the dialog's window goes with it
xdotool click 1
e2e_expect_screen_pixel $((E2E_X + 280)) $((E2E_Y + 90)) 64,0,64  # the room shows again
kill -0 "$pid" || e2e_fail "the store ended after no"
e2e_watch_wait 64,0,64
e2e_expect_pixel "$wid" 10 370 128,128,128
sleep 0.6
e2e_watch_stop
e2e_watch_count 64,0,64
[ "$E2E_WATCH_COUNT" = 1 ] ||
  e2e_fail "after no the room was painted $E2E_WATCH_COUNT times: $(tr '\n' ' ' <"$E2E_WORK/watch.log")"

# X: the game starts with the default choice.
tienda_hover "$wid" 410 110 255,128,128
xdotool click 1
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 10 ] || e2e_fail "exit code $E2E_EXIT after X, not 10"
[ "$(tienda_hex GAME/SELECT.DAT)" = "01000000""01000000""00000000""00000000""0a000000" ] ||
  e2e_fail "SELECT.DAT holds $(tienda_hex GAME/SELECT.DAT)"
echo "store_clicks: ok"
