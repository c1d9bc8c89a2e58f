#!/usr/bin/env bash
# The store on a Wayland compositor, natively (no X11, no variable set): weston with its X11
# backend inside the journey's Xvfb gives a compositor with a seat. The store starts and shows
# its room where the compositor placed its window, a question is answered in a window that the
# compositor placed, the game menu comes and goes, a clip plays, and SIGTERM ends it with 143, the selections written. A start that fails shows its box (SDL's Wayland box needs zenity, which the store
# does without: it draws its own).
# Usage: store_wayland.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$here/store_commands.sh"

build=$(cd "${1:?usage: store_wayland.sh BUILD_DIR}" && pwd)
# The X screen is larger than weston's window, so that the pointer can enter weston's window
# (weston takes pointer input from the moment the pointer enters it).
E2E_SCREEN=1100x800x24
e2e_setup "$build"
command -v weston >/dev/null || e2e_fail "weston is not installed"
TIENDA_CLIP_FRAMES=10 tienda_prepare "$build" \
  "ROOMW:0000ff:ffff00:008000:Q@0,0,300,200|O:clip:ROOMV@320,0,300,200|W@0,210,300,150" \
  "ROOMV:800000:ff8080:400040:N@0,0,100,100"

runtime="$E2E_WORK/runtime"
mkdir -m 700 "$runtime"
socket=brindock-e2e
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --width=1024 \
  --height=768 --socket="$socket" --idle-time=0 >"$E2E_WORK/weston.log" 2>&1 &
E2E_PIDS+=("$!")
deadline=$((SECONDS + E2E_TIMEOUT))
until [ -S "$runtime/$socket" ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "weston did not start"
  sleep 0.1
done

rm -f GAME/SELECT.DAT GAME/NAME.DAT
e2e_start store env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
  "$BRINDOCK" ZORBALIN ROOMW
pid=$E2E_PID
# Where the pixels of colour COLOUR (#rrggbb) lie on the screen: sets AT_X, AT_Y (the top-left
# of their bounding box) and AT_W; false when there are none.
find_colour() {
  local geometry
  geometry=$(import -window root png:- 2>/dev/null |
    convert - -fill black +opaque "$1" -trim -format '%w %h %X %Y' info:- 2>/dev/null) || return 1
  read -r AT_W _ AT_X AT_Y <<<"$geometry"
  AT_X=${AT_X#+} AT_Y=${AT_Y#+}
  [ "$AT_W" -gt 1 ]
}

wait_colour() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until find_colour "$1"; do
    kill -0 "$pid" 2>/dev/null || e2e_fail "the store ended: $(cat "$E2E_WORK/store.log")"
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no $2 on weston's output"
    sleep 0.2
  done
}

# Moves the pointer to screen X Y until the pixel 10 up and left of it (clear of the cursor
# that weston draws) is R,G,B.
hover() {
  local x=$1 y=$2 want=$3 deadline=$((SECONDS + E2E_TIMEOUT)) d=0
  until [ "$("$E2E_TOOLS/x_pixel" root $((x - 10)) $((y - 10)))" = "$want" ]; do
    xdotool mousemove $((x + d)) $((y + d))
    d=$((1 - d))
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "($x,$y) does not turn $want"
    sleep 0.2
  done
}

# weston places the window itself: the room's background (all of the room but its panel and
# zones) tells where.
wait_colour "#008000" "room"
sx=$AT_X sy=$AT_Y
e2e_log "the room shows at $sx,$sy on weston"
xdotool mousemove 1090 790  # outside weston's window, then in
sleep 0.2

# A question, in a window weston placed, above the screen and taking the clicks: no.
hover $((sx + 150)) $((sy + 100)) 255,255,0
xdotool click 1
wait_colour "#280028" "question"
dx=$AT_X dy=$AT_Y
hover $((dx + 185 - 3)) $((dy + 85 - 6)) 200,0,200  # the no button lights up
xdotool click 1
deadline=$((SECONDS + E2E_TIMEOUT))
while find_colour "#280028"; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the question stays open"
  sleep 0.2
done
e2e_log "the question at $dx,$dy answered no"

# The game menu, above the screen: QUIT.
hover $((sx + 150)) $((sy + 280)) 255,255,0
xdotool click 1
wait_colour "#141450" "game menu"
mx=$AT_X my=$AT_Y
# A press that comes while the store is busy is dropped, as on every desktop: press again. The
# menu's place is read again each time: the first look may catch it before its first whole frame.
deadline=$((SECONDS + 2 * E2E_TIMEOUT))
while find_colour "#141450"; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the game menu at $AT_X,$AT_Y ($AT_W wide) stays open"
  mx=$AT_X my=$AT_Y
  xdotool mousemove $((mx + 26 + 27)) $((my + 418 + 26))
  sleep 0.2
  xdotool mousemove $((mx + 26 + 28)) $((my + 418 + 27))
  sleep 0.2
  xdotool click 1
  sleep 0.5
done
e2e_log "the game menu at $mx,$my closed with QUIT"

# A clip, then the next room.
hover $((sx + 470)) $((sy + 100)) 255,255,0
xdotool click 1
wait_colour "#FF8000" "clip"
wait_colour "#400040" "next room"
e2e_log "the clip played"
[ -s GAME/SELECT.DAT ] || e2e_fail "the start did not write the selections"
rm -f GAME/SELECT.DAT
kill -TERM "$pid"
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 143 ] || e2e_fail "exit code $E2E_EXIT after SIGTERM, not 143: $(cat "$E2E_WORK/store.log")"
[ -s GAME/SELECT.DAT ] || e2e_fail "the selections were not written at the end"

# A start that fails: the box is drawn by the store in a window of its own.
e2e_start store env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
  "$BRINDOCK" ZORBALIN NOSUCH
pid=$E2E_PID
# weston places it where it likes: its face colour is counted on the whole output. A start
# that fails reads the whole store first, and journeys beside this one may keep every core
# busy: three waits.
deadline=$((SECONDS + 3 * E2E_TIMEOUT))
while :; do
  kill -0 "$pid" 2>/dev/null || e2e_fail "the store ended without its box: $(cat "$E2E_WORK/store.log")"
  face=$(import -window root -depth 8 txt:- 2>/dev/null | grep -c "#F0F0F0" || true)
  [ "$face" -lt 5000 ] || break
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no box ($face pixels of its face): $(cat "$E2E_WORK/store.log")"
  sleep 0.3
done
found="$face pixels"
e2e_log "the start-up box shows at $found"
grep -q "Application Error" "$E2E_WORK/store.log" || e2e_fail "the box's text is not on standard error"
kill -TERM "$pid"
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 143 ] || e2e_fail "exit code $E2E_EXIT for SIGTERM with the box up, not 143"
echo "store_wayland: ok"
