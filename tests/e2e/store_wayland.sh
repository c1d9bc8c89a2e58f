#!/usr/bin/env bash
# The store on a Wayland compositor, natively (no X11, no variable set): weston with its X11
# backend inside the journey's Xvfb gives a compositor with a seat. The store starts and shows
# its room where the compositor placed its window, and SIGTERM ends it with 143, the selections
# written. A start that fails shows its box (SDL's Wayland box needs zenity, which the store
# does without: it draws its own).
# Usage: store_wayland.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$here/store_commands.sh"

build=$(cd "${1:?usage: store_wayland.sh BUILD_DIR}" && pwd)
E2E_SCREEN=${E2E_SCREEN:-1024x768x24}
e2e_setup "$build"
command -v weston >/dev/null || e2e_fail "weston is not installed"
tienda_prepare "$build" "ROOMW:0000ff:ffff00:008000:Q@0,0,300,200"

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
# weston places the window itself: the room's background shows somewhere on its output.
found=""
deadline=$((SECONDS + E2E_TIMEOUT))
while [ -z "$found" ]; do
  kill -0 "$pid" 2>/dev/null || e2e_fail "the store ended: $(cat "$E2E_WORK/store.log")"
  for y in 200 300 400 500 600; do
    for x in 200 350 500 650 800; do
      if [ "$("$E2E_TOOLS/x_pixel" root "$x" "$y")" = 0,128,0 ]; then found="$x,$y"; fi
    done
  done
  [ -n "$found" ] || [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the room is not shown"
  sleep 0.2
done
e2e_log "the room shows at $found on weston"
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
# weston places it where it likes: its face colour is counted on the whole output.
deadline=$((SECONDS + E2E_TIMEOUT))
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
