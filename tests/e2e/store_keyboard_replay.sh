#!/usr/bin/env bash
# The sample store played with the keyboard alone in the real window, recorded with
# BRINDOCK_RECORD: to the launch dock, the Lakewake 21 as the boat, the exit button and yes.
# The recording is then replayed twice headless; the replays are the same byte for byte and
# end with the choice the real session saved.
# Usage: store_keyboard_replay.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$here/lib.sh"

build=$(cd "${1:?usage: store_keyboard_replay.sh BUILD_DIR}" && pwd)
e2e_setup "$build"
[ -x "$build/sample-store/brindock" ] || e2e_fail "$build/sample-store/brindock is not built"
replay="$build/tools/replay/brindock-replay"
[ -x "$replay" ] || e2e_fail "$replay is not built"
STORE="$E2E_WORK/store"
cp -R "$build/sample-store" "$STORE"
rm -f "$STORE"/GAME/*
mkdir -p "$STORE/GAME"
session="$E2E_WORK/session.txt"

xdotool mousemove 0 0  # the pointer starts outside the window: no mouse from here on
BRINDOCK_TRACE=rooms BRINDOCK_RECORD=$session e2e_start store "$STORE/brindock" ZORBALIN
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$')
xdotool windowfocus --sync "$wid" 2>/dev/null || true

# Keys pressed while the store is busy (a room's pause, a slide, a sound) are dropped, as
# clicks are, and a loaded machine makes those periods longer: every key is pressed again
# until what it does is seen. Tab warps the pointer; Enter on a zone loads a room (traced).
pointer() { xdotool getmouselocation | cut -d' ' -f1-2; }
tab() {
  local before tries=0
  before=$(pointer)
  while :; do
    xdotool key Tab || e2e_fail "cannot press Tab"
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      sleep 0.1
      [ "$(pointer)" != "$before" ] && return 0
    done
    tries=$((tries + 1))
    [ "$tries" -lt 30 ] || e2e_fail "Tab does not move the pointer from $before"
  done
}
tabs() { for ((i = 0; i < $1; ++i)); do tab; done; }
loads() { grep -c "load $1 " "$E2E_WORK/store.log" || true; }
enter_loads() {  # enter_loads ROOM: Enter until ROOM is loaded once more
  local before tries=0
  before=$(loads "$1")
  while [ "$(loads "$1")" = "$before" ]; do
    xdotool key Return || e2e_fail "cannot press Return"
    sleep 1
    tries=$((tries + 1))
    [ "$tries" -lt 30 ] || e2e_fail "Enter does not load $1"
  done
}

tabs 3                 # OUTSIDE: the door, the notice board, the launch dock
enter_loads GAME
tabs 6                 # from zone A under the pointer to G, the Lakewake 21
xdotool key Return     # taken at once: the pointer is still, nothing is playing
sleep 1
tabs 5                 # H, I, J, the back button, the exit button
asked=""
for _ in $(seq 30); do
  xdotool key Return
  sleep 1
  asked=$(xdotool search --onlyvisible --name '^Dialogo$' 2>/dev/null | head -n 1) || true
  [ -n "$asked" ] && break
done
[ -n "$asked" ] || e2e_fail "the exit button does not ask"
for _ in $(seq 30); do  # yes, once the dialog takes keys
  xdotool key y
  sleep 1
  kill -0 "$pid" 2>/dev/null || break
done
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT, not 0"
saved=$(od -An -tx1 -v "$STORE/GAME/SELECT.DAT" | tr -d ' \n')
[ "${saved:0:8}" = "02000000" ] || e2e_fail "SELECT.DAT holds $saved: boat 1 was not saved"
grep -q '^args ZORBALIN$' "$session" || e2e_fail "no arguments in the recording"
grep -q ' key tab$' "$session" || e2e_fail "no Tab in the recording"
grep -q ' move ' "$session" || e2e_fail "the pointer moves of the warps are not recorded"
if grep -q ' down \| up ' "$session"; then e2e_fail "a mouse button was recorded"; fi

# The store the recording ran on, without the files it saved.
rm -f "$STORE"/GAME/*
"$replay" "$STORE" "$session" "$E2E_WORK/a" || e2e_fail "the replay failed"
"$replay" --compare "$E2E_WORK/a" "$STORE" "$session" "$E2E_WORK/b" >"$E2E_WORK/compare.txt" ||
  e2e_fail "the replays differ: $(cat "$E2E_WORK/compare.txt")"
[ "$(cat "$E2E_WORK/a/exit-code")" = 0 ] || e2e_fail "the replay ends with $(cat "$E2E_WORK/a/exit-code")"
replayed=$(od -An -tx1 -v "$E2E_WORK/a/SELECT.DAT" | tr -d ' \n')
[ "$replayed" = "$saved" ] || e2e_fail "the replay saved $replayed, the session $saved"
ls "$E2E_WORK/a"/click-*.png >/dev/null 2>&1 || e2e_fail "no screenshot after the clicks"
[ ! -e "$STORE/GAME/SELECT.DAT" ] || e2e_fail "the replay wrote into the store"
echo "store_keyboard_replay: ok"
