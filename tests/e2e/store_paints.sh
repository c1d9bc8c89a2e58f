#!/usr/bin/env bash
# The paints that the store's own windows leave behind, counted on one pixel of the panel
# strip in the real window: the panel slides in once after each of
#  1. zone command Q answered no;
#  2. the panel's exit button answered no (the panel slid out for the question);
#  3. QUIT in the game menu of command W;
#  4. an error box (a room that does not exist): the room is painted again with its panel.
# Run on a bare Xvfb and with a compositing manager (E2E_COMPOSITOR), where uncovering a
# window sends no expose: the counts are the same.
# Usage: store_paints.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$here/store_commands.sh"

build=$(cd "${1:?usage: store_paints.sh BUILD_DIR}" && pwd)
e2e_setup "$build"
tienda_prepare "$build" \
  "ROOMP:0000ff:ffff00:008000:Q@0,0,200,150|W@220,0,200,150|T:NULL:NOSUCH@440,0,200,150"

grey=128,128,128 back=0,128,0  # the fixture's panel, and the room's background behind it
px=10 py=370                   # near the top of the panel strip: grey only with the panel in

# Waits until the watched pixel has settled with the panel in, then checks how often it turned
# to the panel's grey and to the room's background since the watch began.
expect_slides() {
  local what=$1 to_grey=$2 to_back=$3
  e2e_watch_wait "$grey" "$to_grey"
  e2e_expect_pixel "$wid" "$px" "$py" "$grey"
  sleep 0.6  # a second paint, if one came, would show by now
  e2e_watch_stop
  e2e_watch_count "$grey"
  local g=$E2E_WATCH_COUNT
  e2e_watch_count "$back"
  [ "$g" = "$to_grey" ] && [ "$E2E_WATCH_COUNT" = "$to_back" ] ||
    e2e_fail "$what: the panel strip turned to the panel $g and to the room $E2E_WATCH_COUNT times, not $to_grey and $to_back: $(tr '\n' ' ' <"$E2E_WORK/watch.log")"
  e2e_log "$what: one slide"
}

wait_gone() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$1 stays open"
    sleep 0.05
  done
}

e2e_start store "$BRINDOCK" ZORBALIN ROOMP
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
e2e_expect_pixel "$wid" "$px" "$py" "$grey"

# 1. Q, no: the panel stays for the question; the paint after it slides the panel in again.
tienda_hover "$wid" 100 75 255,255,0
e2e_watch_start "$wid" "$px" "$py"
xdotool click 1
dlg=$(e2e_wait_window '^Dialogo$')
tienda_hover "$dlg" 181 81 200,0,200  # no
xdotool click 1
wait_gone '^Dialogo$'
expect_slides "Q answered no" 1 1

# 2. The exit button, no: out for the question, in once after it.
tienda_hover "$wid" 96 451 255,0,0  # the lit panel
e2e_watch_start "$wid" "$px" "$py"
xdotool click 1
dlg=$(e2e_wait_window '^Dialogo$')
tienda_hover "$dlg" 181 81 200,200,200  # no
xdotool click 1
wait_gone '^Dialogo$'
expect_slides "the exit button answered no" 1 1

# 3. W, QUIT: the menu covers the screen; the paint after it slides the panel in.
tienda_hover "$wid" 320 75 255,255,0
e2e_watch_start "$wid" "$px" "$py"
xdotool click 1
menu=$(e2e_wait_window '^Menu Juego$')
e2e_expect_pixel "$menu" 5 5 20,20,80
e2e_click_at "$menu" $((26 + 27)) $((418 + 26))  # QUIT
wait_gone '^Menu Juego$'
# Where the menu was, the screen may first show its kept pixels (the panel) for a moment.
e2e_watch_wait "$back"
e2e_expect_pixel "$wid" "$px" "$py" "$grey"
sleep 0.6
e2e_watch_stop
e2e_watch_count "$back"
[ "$E2E_WATCH_COUNT" = 1 ] ||
  e2e_fail "QUIT: the room was painted $E2E_WATCH_COUNT times, not once: $(tr '\n' ' ' <"$E2E_WORK/watch.log")"
e2e_log "QUIT: one slide"

# 4. A room that does not exist: the panel slides out, the error box, then the room is painted
# again with its panel, so that the player can go on.
tienda_hover "$wid" 540 75 255,255,0
e2e_watch_start "$wid" "$px" "$py"
xdotool click 1
# The box has the screen's title: it is the other window of that name.
other_box() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | grep -F '"Brindock":' | awk '{print $1}'); do
    [ $((id)) = $((wid)) ] || {
      echo "$id"
      return
    }
  done
}
deadline=$((SECONDS + E2E_TIMEOUT))
until box=$(other_box) && [ -n "$box" ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no error box"
  sleep 0.1
done
sleep 0.3  # mapped and drawn
xdotool key --window "$box" Return || e2e_fail "cannot press Return in the box"
while [ -n "$(other_box)" ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the error box stays open"
  sleep 0.1
done
expect_slides "the error box" 1 1
grep -q "File not found" "$E2E_WORK/store.log" || e2e_fail "the error is not on standard error"

kill -0 "$pid" 2>/dev/null || e2e_fail "the store ended: $(cat "$E2E_WORK/store.log")"
e2e_close_window "$wid"
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT after closing, not 0"
echo "store_paints: ok${E2E_COMPOSITOR:+ (with $E2E_COMPOSITOR)}"
