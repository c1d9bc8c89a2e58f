#!/usr/bin/env bash
# The real-window backend end to end: a form in a real window, centred on the screen; clicks
# change what it shows; a modal dialog centred on the screen takes the input while it is up;
# a clip plays into a rectangle of the window (input meanwhile is dropped); a sound plays;
# a close request from the window system and typing "q" end the program with its exit code; an
# error box shows and blocks the form. Also: without a display the program says so.
# Usage: demo_window.sh BUILD_DIR
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
. "$HERE/lib.sh"

BUILD=${1:?usage: demo_window.sh BUILD_DIR}
DEMO="$BUILD/tests/e2e/demo_form"
[ -x "$DEMO" ] || e2e_fail "$DEMO is not built"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

e2e_setup "$BUILD"

# No display: a clear message and a non-zero exit, not an invisible run.
code=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$DEMO" 2>&1) || code=$?
[ "$code" -ne 0 ] || e2e_fail "the demo ran without a display"
grep -q "no display: " <<<"$out" || e2e_fail "no 'no display' message: $out"

"$DEMO" --make-media "$E2E_WORK" || e2e_fail "cannot write the test clip and sound"

RED=255,0,0
GREEN=0,255,0
WHITE=255,255,255
CYAN=0,255,255
YELLOW=255,255,0
MAGENTA=255,0,255
ORANGE=255,128,0

e2e_start demo "$DEMO" --clip "$E2E_WORK/clip.avi" --sound "$E2E_WORK/click.wav"
PID=$E2E_PID
WID=$(e2e_wait_window '^Demo$')

# Placed in the middle of the screen, at the form's size.
e2e_screen_size
e2e_geometry "$WID"
if [ "$E2E_W" -ne 640 ] || [ "$E2E_H" -ne 480 ]; then e2e_fail "window is ${E2E_W}x$E2E_H"; fi
if [ "$E2E_X" -ne $(((E2E_SCREEN_W - 640) / 2)) ] || [ "$E2E_Y" -ne $(((E2E_SCREEN_H - 480) / 2)) ]; then
  e2e_fail "window at $E2E_X,$E2E_Y on a ${E2E_SCREEN_W}x$E2E_SCREEN_H screen"
fi

# The form that stays on top asks the window manager to keep it above the others.
xprop -id "$WID" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || e2e_fail "the window is not kept on top"
# It carries the store's own icon for the task bar and the window switcher.
# (Read whole first: grep -q ends early, and xprop's broken pipe would fail the pipeline.)
icon=$(xprop -id "$WID" _NET_WM_ICON)
grep -q "Icon (64 x 64)" <<<"$icon" || e2e_fail "the window has no icon: ${icon:0:200}"

e2e_expect_pixel "$WID" 80 120 "$RED"
e2e_expect_pixel "$WID" 240 120 "$GREEN"
# A screenshot of the whole screen shows the same.
e2e_geometry "$WID"
SHOT=$(e2e_screenshot "$E2E_WORK/start.png")
got=$(e2e_pixel_of "$SHOT" $((E2E_X + 400)) $((E2E_Y + 120)))
e2e_same_color "$got" 0,0,255 || e2e_fail "screenshot: block 2 is $got"
# Showing the window asked for one paint, not one more for mapping it.
sleep 0.5
e2e_expect_pixel "$WID" 5 475 40,40,40 0 1
e2e_expect_pixel "$WID" 480 360 32,32,32

# A click changes the block; another changes it back.
e2e_click_at "$WID" 80 120
e2e_expect_pixel "$WID" 80 120 "$WHITE"
e2e_click_at "$WID" 20 200
e2e_expect_pixel "$WID" 80 120 "$RED"

# The dialog: centred on the screen by its own size; the form below takes no clicks.
e2e_click_at "$WID" 400 120
DIALOG=$(e2e_wait_window '^Demo dialog$')
e2e_geometry "$DIALOG"
if [ "$E2E_X" -ne $(((E2E_SCREEN_W - 200) / 2)) ] || [ "$E2E_Y" -ne $(((E2E_SCREEN_H - 100) / 2)) ]; then
  e2e_fail "dialog at $E2E_X,$E2E_Y"
fi
e2e_expect_pixel "$DIALOG" 100 50 "$MAGENTA"
icon=$(xprop -id "$DIALOG" _NET_WM_ICON)
grep -q "Icon (64 x 64)" <<<"$icon" || e2e_fail "the dialog has no icon"
# Marked as the form's modal dialog for the window manager.
xprop -id "$DIALOG" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$WID")\$" ||
  e2e_fail "the dialog is not transient for the form: $(xprop -id "$DIALOG" WM_TRANSIENT_FOR)"
e2e_click_at "$WID" 80 120
sleep 0.3
e2e_expect_pixel "$WID" 80 120 "$RED" 0 2
e2e_click_at "$DIALOG" 100 50
e2e_expect_pixel "$WID" 160 360 "$ORANGE"
if xdotool search --onlyvisible --name '^Demo dialog$' >/dev/null 2>&1; then
  e2e_fail "the dialog is still shown"
fi

# The clip: 3 s (its sound outlasts its 1 s of pictures), scaled into the bottom-right
# quarter. Block 1 is dark green while it plays. A click during the clip is dropped.
start=$(date +%s%N)
e2e_click_at "$WID" 240 120
sleep 0.2
e2e_click_at "$WID" 80 120
# Still playing after that click: the click came during the clip.
e2e_expect_pixel "$WID" 240 120 0,128,0 0 1
e2e_expect_pixel "$WID" 240 120 "$GREEN" 0 15
took=$((($(date +%s%N) - start) / 1000000))
[ "$took" -ge 2900 ] || e2e_fail "the clip ended after ${took} ms, before its sound"
e2e_expect_pixel "$WID" 480 250 "$YELLOW"
e2e_expect_pixel "$WID" 639 479 "$CYAN"
e2e_expect_pixel "$WID" 320 470 "$CYAN"
e2e_expect_pixel "$WID" 319 470 "$ORANGE"
e2e_expect_pixel "$WID" 80 120 "$RED" 0 1

# The sound plays to its end, then the block turns cyan.
e2e_click_at "$WID" 560 120
e2e_expect_pixel "$WID" 560 120 "$CYAN"

# A close request from the window system during a clip waits for the clip's end; then the
# program ends with the code the form set.
e2e_click_at "$WID" 240 120
e2e_expect_pixel "$WID" 240 120 0,128,0 0 5
e2e_close_window "$WID"
sleep 0.5
kill -0 "$PID" 2>/dev/null || e2e_fail "the program ended in the middle of the clip"
e2e_wait_exit "$PID"
[ "$E2E_EXIT" -eq 7 ] || e2e_fail "exit code $E2E_EXIT, expected 7; log: $(cat "$E2E_WORK/demo.log")"

# A second run: an error box, shown by the windowing system's message box and on standard
# error; the form takes no input while it is up. Typing q then ends the program.
e2e_start demo2 "$DEMO"
PID=$E2E_PID
WID=$(e2e_wait_window '^Demo$')
e2e_expect_pixel "$WID" 80 120 "$RED"
e2e_click_at "$WID" 300 300 3
BOX=$(e2e_wait_box Error)
e2e_click_at "$WID" 80 120
e2e_dismiss_box "$BOX" Error
e2e_expect_pixel "$WID" 25 475 "$MAGENTA"
e2e_expect_pixel "$WID" 80 120 "$RED" 0 1
grep -q "^Error: Something failed$" "$E2E_WORK/demo2.log" ||
  e2e_fail "the box is not on standard error: $(cat "$E2E_WORK/demo2.log")"
# The program ends on the key press: its window may be gone before the key's release is sent,
# which xdotool reports as an error. The exit code below is what counts.
e2e_type "$WID" q 2>/dev/null || true
e2e_wait_exit "$PID"
[ "$E2E_EXIT" -eq 7 ] || e2e_fail "exit code $E2E_EXIT, expected 7; log: $(cat "$E2E_WORK/demo2.log")"
e2e_log "demo_window passed"
