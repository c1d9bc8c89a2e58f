#!/usr/bin/env bash
# Journeys through the game menu and a zone command in the real window under Xvfb:
#  1. "MENUGAME": a name is typed, the settings are chosen, PLAY ends the program with the
#     chosen game as exit code and the selection files hold the values.
#  2. A zone with command Q answered yes ends the store with exit code 0.
# Usage: store_commands.sh BUILD_DIR
# The functions above `main` are shared with store_clicks.sh, which sources this file.
set -euo pipefail
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$E2E_HERE/lib.sh"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Writes a small store into $1 with the tests' fixture builder (tests/e2e/make_store.cpp): the
# standard pictures, fonts and sound, an orange clip rooms/clip.anm (TIENDA_CLIP_FRAMES frames,
# 10 a second; 5 by default) and the rooms named on the command line as
# NAME:BASE:LIT:BACK:ZONES, where ZONES is a list of command@x,y,w,h joined by "|" (colours as
# rrggbb). TIENDA_BUILD is the build folder.
tienda_make_store() {
  local dir=$1
  shift
  "${TIENDA_BUILD:?}/tests/e2e/make_store" "$dir" --clip-frames "${TIENDA_CLIP_FRAMES:-5}" "$@"
}

# The bytes of a file as hex.
tienda_hex() {
  od -An -tx1 -v "$1" | tr -d ' \n'
}

# Moves the pointer to window-relative X Y (nudging it by a pixel while waiting, as a hand
# does) until the pixel there shows "R,G,B": a zone or button lit under the pointer. Moves made
# while the store is busy (a room's pause, a slide) may be dropped, so one move is not enough.
tienda_hover() {
  local wid=$1 x=$2 y=$3 want=$4 deadline=$((SECONDS + E2E_TIMEOUT)) d=0 got
  while :; do
    xdotool mousemove --window "$wid" $((x + d)) $((y + d)) || e2e_fail "cannot move the pointer"
    d=$((1 - d))
    sleep 0.2
    got=$(e2e_pixel_at "$wid" "$x" "$y")
    if [ -n "$got" ] && e2e_same_color "$got" "$want"; then return 0; fi
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "pixel ($x,$y) of window $wid is $got, not $want"
  done
}

# Makes a store with the program in it under the work folder and enters it; sets STORE and
# BRINDOCK. Arguments: BUILD_DIR, then the rooms as for tienda_make_store.
tienda_prepare() {
  local build=$1
  shift
  [ -x "$build/sample-store/brindock" ] || e2e_fail "$build/sample-store/brindock is not built"
  TIENDA_BUILD=$build
  STORE="$E2E_WORK/store"
  mkdir -p "$STORE"
  tienda_make_store "$STORE" "$@" || e2e_fail "cannot write the store"
  # A copy of the program beside a store's data takes the clip module with it.
  cp "$build/sample-store/brindock" "$build/sample-store/brindock_media.so" "$STORE/"
  BRINDOCK="$STORE/brindock"
  cd "$STORE"
}

main() {
  local build
  build=$(cd "${1:?usage: store_commands.sh BUILD_DIR}" && pwd)
  e2e_setup

  # 1. The game menu alone: the name, three settings, PLAY.
  tienda_prepare "$build" "ROOMQ:0000ff:ffff00:008000:Q@0,0,640,300"
  e2e_start menu "$BRINDOCK" ZORBALIN MENUGAME
  local pid=$E2E_PID wid
  wid=$(e2e_wait_window '^Menu Juego$')
  e2e_expect_pixel "$wid" 5 5 20,20,80
  # The box holds the default name: clear it, then type the new one in lower case.
  e2e_click_at "$wid" 300 120
  xdotool key End
  xdotool key --delay 20 --repeat 10 BackSpace
  e2e_type "$wid" "ace"
  e2e_click_at "$wid" $((299 + 7)) $((139 + 6))  # second two-way choice
  e2e_click_at "$wid" $((218 + 7)) $((321 + 6))  # third three-way choice
  e2e_click_at "$wid" $((210 + 7)) $((223 + 6))  # game 30
  e2e_expect_pixel "$wid" $((210 + 7)) $((223 + 6)) 250,200,0
  e2e_click_at "$wid" $((562 + 24)) $((418 + 25))  # PLAY
  e2e_wait_exit "$pid"
  [ "$E2E_EXIT" = 30 ] || e2e_fail "exit code $E2E_EXIT after PLAY, not 30"
  [ "$(tienda_hex GAME/SELECT.DAT)" = "01000000""01000000""01000000""02000000""1e000000" ] ||
    e2e_fail "SELECT.DAT holds $(tienda_hex GAME/SELECT.DAT)"
  [ "$(tienda_hex GAME/NAME.DAT)" = "41434500" ] ||
    e2e_fail "NAME.DAT holds $(tienda_hex GAME/NAME.DAT)"

  # 2. A zone with command Q, answered yes.
  e2e_start store "$BRINDOCK" ZORBALIN ROOMQ
  pid=$E2E_PID
  wid=$(e2e_wait_window '^Brindock$')
  e2e_expect_pixel "$wid" 500 350 0,128,0
  tienda_hover "$wid" 310 160 255,255,0  # the zone lights up under the pointer
  xdotool click 1
  local dlg
  dlg=$(e2e_wait_window '^Dialogo$')
  # Centred on the whole display.
  e2e_geometry "$dlg"
  e2e_screen_size
  [ "$E2E_X" = $(((E2E_SCREEN_W - 300) / 2)) ] && [ "$E2E_Y" = $(((E2E_SCREEN_H - 100) / 2)) ] ||
    e2e_fail "the question is at $E2E_X,$E2E_Y"
  e2e_expect_pixel "$dlg" 3 6 40,0,40
  tienda_hover "$dlg" 101 81 200,0,200  # yes lights up
  xdotool click 1
  e2e_wait_exit "$pid"
  [ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT after Q answered yes, not 0"
  echo "store_commands: ok"
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  main "$@"
fi
