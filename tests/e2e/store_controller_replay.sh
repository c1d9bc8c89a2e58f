#!/usr/bin/env bash
# The sample store played with game controllers alone in the real window, SDL's virtual
# joysticks standing in for the hardware (the virtual_pad shim), recorded with BRINDOCK_RECORD:
# the right stick drives the pointer into the window's corner; the shoulder, the d-pad and the
# left stick reach the launch dock and the Lakewake 21; a second controller plugged in takes
# the boat with A and the first is unplugged; B answers no to the exit question, A and yes
# end the session. The recording is then replayed twice headless; the replays are the same
# byte for byte and end with the choice the real session saved.
# Usage: store_controller_replay.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"

build=$(cd "${1:?usage: store_controller_replay.sh BUILD_DIR}" && pwd)
e2e_setup "$build"
[ -x "$build/sample-store/brindock" ] || e2e_fail "$build/sample-store/brindock is not built"
replay="$build/tools/replay/brindock-replay"
[ -x "$replay" ] || e2e_fail "$replay is not built"
shim="$build/tests/e2e/virtual_pad.so"
[ -f "$shim" ] || e2e_fail "$shim is not built"
STORE="$E2E_WORK/store"
cp -R "$build/sample-store" "$STORE"
rm -f "$STORE"/GAME/*
mkdir -p "$STORE/GAME"
session="$E2E_WORK/session.txt"
script="$E2E_WORK/pad-script" done_file="$E2E_WORK/pad-done"
: >"$script"

# Appends commands for the shim and waits until it has run them all.
sent=0
pad() {
  local line deadline
  for line in "$@"; do
    echo "$line" >>"$script"
    sent=$((sent + 1))
  done
  deadline=$((SECONDS + E2E_TIMEOUT))
  until [ "$(cat "$done_file" 2>/dev/null || echo 0)" -ge "$sent" ]; do
    kill -0 "$pid" 2>/dev/null || e2e_fail "the store ended: $(cat "$E2E_WORK/store.log")"
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the controller commands were not run: $*"
    sleep 0.05
  done
  sleep 0.25  # what the press did is on the screen
}
# The pointer's place on the screen: E2E_PX, E2E_PY.
pointer() {
  eval "$(xdotool getmouselocation --shell | sed -n 's/^X=/E2E_PX=/p; s/^Y=/E2E_PY=/p')"
}

xdotool mousemove 0 0  # the pointer starts outside the window: no mouse from here on
# The sanitizer runtime need not come first when the shim is preloaded into a sanitizer build.
BRINDOCK_RECORD=$session BRINDOCK_TRACE=input e2e_start store env LD_PRELOAD="$shim" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
  BRINDOCK_PAD_SCRIPT="$script" BRINDOCK_PAD_DONE="$done_file" "$STORE/brindock" ZORBALIN
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
# SDL reads controllers for the window that has the focus, as it reads keys.
xdotool windowfocus --sync "$wid" 2>/dev/null || true
e2e_geometry "$wid"
sleep 2  # the first room's pause

pad attach
grep -q "controller .* connected" "$E2E_WORK/store.log" ||
  e2e_fail "the controller was not taken: $(cat "$E2E_WORK/store.log")"
# The right stick: first to the middle of the window and on to the right, then pinned in the
# bottom left corner.
pad "axis 1 rightx 32767" "wait 400" "axis 1 rightx 0"
pointer
if [ "$E2E_PX" -le $((E2E_X + 330)) ] || [ "$E2E_PX" -ge $((E2E_X + 640)) ] ||
  [ "$E2E_PY" -lt "$E2E_Y" ] || [ "$E2E_PY" -ge $((E2E_Y + 480)) ]; then
  e2e_fail "the right stick left the pointer at $E2E_PX,$E2E_PY (window at $E2E_X,$E2E_Y)"
fi
pad "axis 1 rightx -32768" "axis 1 righty 32767" "wait 2500" "axis 1 rightx 0" "axis 1 righty 0"
pointer
if [ "$E2E_PX" != "$E2E_X" ] || [ "$E2E_PY" != $((E2E_Y + 479)) ]; then
  e2e_fail "the pointer is at $E2E_PX,$E2E_PY, not in the corner $E2E_X,$((E2E_Y + 479))"
fi

# From no target the shoulder goes to the first (the shop door); right twice reaches the
# launch dock; A walks there.
pad "press 1 rightshoulder" "press 1 dpright" "press 1 dpright"
pad "press 1 a"
sleep 3  # the slides and the pause of the room load
# On the dock the pointer rests on zone A: the left stick up to the Harbour Runner, the d-pad
# right to the Lakewake 21.
pad "axis 1 lefty -32768" "wait 100" "axis 1 lefty 0" "press 1 dpright"
# A second controller plugged in takes the boat; the first is unplugged.
pad attach "press 2 a"
sleep 1
pad "detach 1"
grep -q "controller .* disconnected" "$E2E_WORK/store.log" ||
  e2e_fail "the unplugged controller was not let go: $(cat "$E2E_WORK/store.log")"
# On to the exit button (H, I, J, the back button, the exit button), the question, B: no.
for _ in 1 2 3 4 5; do pad "press 2 rightshoulder"; done
# Waits until no question dialog is shown.
dialog_gone() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [ -n "$(xdotool search --onlyvisible --name '^Dialogo$' 2>/dev/null || true)" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the question dialog stays open"
    sleep 0.1
  done
}
# Waits for the question dialog.
dialog_shown() {
  timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name '^Dialogo$' >/dev/null ||
    e2e_fail "no question dialog: $(tail -n 30 "$E2E_WORK/store.log")"
  sleep 0.5  # its paint sound
}
pad "press 2 a"
dialog_shown
pad "press 2 b"
dialog_gone
# SDL reads controllers only while one of the program's windows has the focus; with no window
# manager here, the focus the closed dialog had is not handed back: do as a manager would.
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.5
kill -0 "$pid" 2>/dev/null || e2e_fail "B ended the store: $(cat "$E2E_WORK/store.log")"
# Again; the shoulder goes to Yes and A answers it.
pad "press 2 a"
dialog_shown
pad "press 2 rightshoulder"
echo "press 2 a" >>"$script"  # the store ends with it
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT, not 0: $(cat "$E2E_WORK/store.log")"
saved=$(od -An -tx1 -v "$STORE/GAME/SELECT.DAT" | tr -d ' \n')
[ "${saved:0:8}" = "02000000" ] || e2e_fail "SELECT.DAT holds $saved: boat 1 was not saved"
grep -q '^args ZORBALIN$' "$session" || e2e_fail "no arguments in the recording"
for press in a b rightshoulder up right; do
  grep -q " pad $press\$" "$session" || e2e_fail "no '$press' in the recording"
done
grep -q ' move ' "$session" || e2e_fail "the pointer moves are not recorded"
if grep -q ' down \| up \| key \| char ' "$session"; then e2e_fail "a mouse button or key was recorded"; fi

# The store the recording ran on, without the files it saved.
rm -f "$STORE"/GAME/*
"$replay" "$STORE" "$session" "$E2E_WORK/a" || e2e_fail "the replay failed"
"$replay" --compare "$E2E_WORK/a" "$STORE" "$session" "$E2E_WORK/b" >"$E2E_WORK/compare.txt" ||
  e2e_fail "the replays differ: $(cat "$E2E_WORK/compare.txt")"
[ "$(cat "$E2E_WORK/a/exit-code")" = 0 ] || e2e_fail "the replay ends with $(cat "$E2E_WORK/a/exit-code")"
replayed=$(od -An -tx1 -v "$E2E_WORK/a/SELECT.DAT" | tr -d ' \n')
[ "$replayed" = "$saved" ] || e2e_fail "the replay saved $replayed, the session $saved"
ls "$E2E_WORK/a"/click-*.png >/dev/null 2>&1 || e2e_fail "no screenshot after the presses of A"
echo "store_controller_replay: ok"
