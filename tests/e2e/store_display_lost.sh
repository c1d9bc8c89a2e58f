#!/usr/bin/env bash
# The X server killed at the worst moments:
#  1. during the start, from before the store reaches the display to after its window is up:
#     a store that had reached it ends with 74 and one line saying so, and one that had not
#     yet ends as without a display (its own message, exit code 1); never through Xlib's own
#     handler;
#  2. with an error box open (SDL shows it from a forked child): 74, the line once (the child
#     neither reports nor saves), the selections written by the store.
# Usage: store_display_lost.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$here/store_commands.sh"

build=$(cd "${1:?usage: store_display_lost.sh BUILD_DIR}" && pwd)
E2E_SCREEN=${E2E_SCREEN:-1024x768x24}
e2e_setup "$build"
tienda_prepare "$build" "ROOMD:0000ff:ffff00:008000:T:NULL:NOSUCH@0,0,300,200"
# The journey's first server is not needed: each part starts its own.
{
  kill "$E2E_XVFB_PID"
  wait "$E2E_XVFB_PID"
} 2>/dev/null || true
E2E_XVFB_PID=""

# Starts an Xvfb on a free display and waits until it answers; its pid is in XPID.
# The numbers come from a range of this run's own, and none is used twice: a store that has not
# yet connected when its server is killed must find no server at all there, never the next
# server that another journey (which take the lowest free number) starts on the same number.
XNEXT=$((3000 + ($$ % 500) * 40))
start_x() {
  local n=$XNEXT _
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  XNEXT=$((n + 1))
  Xvfb ":$n" -screen 0 "$E2E_SCREEN" -nolisten tcp >>"$E2E_WORK/xvfb.log" 2>&1 &
  XPID=$!
  XNUM=$n
  E2E_PIDS+=("$XPID")
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do
    if [ -f "/tmp/.X$n-lock" ] && [ "$(tr -d ' \n' <"/tmp/.X$n-lock")" = "$XPID" ] &&
      xwininfo -root >/dev/null 2>&1; then
      return 0
    fi
    kill -0 "$XPID" 2>/dev/null || {
      start_x
      return
    }
    sleep 0.05
  done
  e2e_fail "Xvfb did not answer at $DISPLAY"
}

kill_x() {
  kill -9 "$XPID" 2>/dev/null || true
  wait "$XPID" 2>/dev/null || true
  # A killed server leaves its lock and socket: ours go with it.
  if [ "$(tr -d ' \n' <"/tmp/.X$XNUM-lock" 2>/dev/null)" = "$XPID" ]; then
    rm -f "/tmp/.X$XNUM-lock" "/tmp/.X11-unix/X$XNUM"
  fi
}

lost_line="connection to the display was lost"

# 1. Killed during the start.
lost=0 early=0
# The last moments are for a sanitizer build beside other journeys, which takes that long to
# reach the display.
for ms in 0 10 20 30 40 50 60 80 120 200 400 800 1500; do
  start_x
  rm -f GAME/SELECT.DAT
  e2e_start store "$BRINDOCK" ZORBALIN ROOMD
  pid=$E2E_PID
  sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
  kill_x
  e2e_wait_exit "$pid"
  log=$E2E_WORK/store.log
  if [ "$E2E_EXIT" = 74 ]; then
    [ "$(grep -c "$lost_line" "$log")" = 1 ] || e2e_fail "at $ms ms: $(cat "$log")"
    lost=$((lost + 1))
  elif [ "$E2E_EXIT" = 1 ] && grep -q "no display" "$log"; then
    early=$((early + 1))
  else
    e2e_fail "X killed $ms ms after the start: exit code $E2E_EXIT: $(cat "$log")"
  fi
  ! grep -q "XIO" "$log" || e2e_fail "at $ms ms Xlib's own handler ran: $(cat "$log")"
done
[ "$lost" -ge 3 ] || e2e_fail "the display was lost in only $lost starts"
e2e_log "X killed during the start: $lost times 74, $early times before the store reached it"

# 2. Killed with an error box open.
start_x
rm -f GAME/SELECT.DAT
e2e_start store "$BRINDOCK" ZORBALIN ROOMD
pid=$E2E_PID
wid=$(e2e_wait_window '^Brindock$' 60)  # a sanitizer build beside other journeys starts slowly
tienda_hover "$wid" 150 100 255,255,0
xdotool click 1
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(xwininfo -root -tree 2>/dev/null | grep -cF '"Brindock":')" -ge 2 ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no error box: $(cat "$E2E_WORK/store.log")"
  sleep 0.1
done
sleep 0.3
kill_x
e2e_wait_exit "$pid"
[ "$E2E_EXIT" = 74 ] || e2e_fail "exit code $E2E_EXIT with the box open, not 74: $(cat "$E2E_WORK/store.log")"
[ "$(grep -c "$lost_line" "$E2E_WORK/store.log")" = 1 ] ||
  e2e_fail "the loss was not reported once: $(cat "$E2E_WORK/store.log")"
[ -s GAME/SELECT.DAT ] || e2e_fail "the selections were not written"
echo "store_display_lost: ok"
