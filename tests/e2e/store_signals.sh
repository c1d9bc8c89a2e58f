#!/usr/bin/env bash
# A termination signal while the store is busy, in the real window under Xvfb:
#  1. SIGTERM during a long clip;
#  2. SIGINT during the pause after a room load;
#  3. SIGHUP while the store waits for input;
#  4. SIGTERM while an error box is open (the program is stuck in it: the signal watcher
#     writes the selections and ends the process); the box goes with the program, and no
#     process of the store's remains;
#  5. SIGTERM after tracing has filled a pipe on standard error that nobody reads.
# Each time the program ends within one second with 128 + the signal, and the selection files
# hold the boat chosen just before.
# Usage: store_signals.sh BUILD_DIR
set -euo pipefail
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=store_commands.sh
. "$E2E_HERE/store_commands.sh"

# Sends SIGNAL to PID and waits for its end; fails unless it ends within a second with
# 128 + the signal's number.
signal_and_time() {
  local pid=$1 name=$2 number=$3 t0 ms
  t0=$(date +%s%N)
  kill -s "$name" "$pid"
  while kill -0 "$pid" 2>/dev/null; do
    ms=$((($(date +%s%N) - t0) / 1000000))
    [ "$ms" -lt 5000 ] || e2e_fail "SIG$name: still running after $ms ms"
    sleep 0.01
  done
  ms=$((($(date +%s%N) - t0) / 1000000))
  E2E_EXIT=0
  wait "$pid" || E2E_EXIT=$?
  e2e_log "SIG$name: ended after $ms ms with $E2E_EXIT"
  [ "$ms" -lt 1000 ] || e2e_fail "SIG$name: the program took $ms ms to end"
  [ "$E2E_EXIT" = $((128 + number)) ] || e2e_fail "SIG$name: exit code $E2E_EXIT"
}

# Starts the store, chooses boat 3 (zone at the top left) and checks it is not saved yet.
start_and_choose() {
  rm -f GAME/SELECT.DAT GAME/NAME.DAT
  e2e_start store "$BRINDOCK" ZORBALIN ROOMA
  PID=$E2E_PID
  WID=$(e2e_wait_window '^Brindock$')
  e2e_expect_pixel "$WID" 500 350 0,128,0
  tienda_hover "$WID" 50 50 255,255,0
  xdotool click 1
  sleep 0.3
}

expect_saved() {
  [ "$(tienda_hex GAME/SELECT.DAT)" = "04000000""01000000""00000000""00000000""0a000000" ] ||
    e2e_fail "$1: SELECT.DAT holds $(tienda_hex GAME/SELECT.DAT)"
  [ "$(tienda_hex GAME/NAME.DAT)" = "504c415945523100" ] ||
    e2e_fail "$1: NAME.DAT holds $(tienda_hex GAME/NAME.DAT)"
}

main() {
  local build
  build=$(cd "${1:?usage: store_signals.sh BUILD_DIR}" && pwd)
  e2e_setup "$build"
  # A clip of 20 seconds, so that the signal comes while it plays.
  TIENDA_CLIP_FRAMES=200 tienda_prepare "$build" \
    "ROOMA:0000ff:ffff00:008000:S:::M3@0,0,100,100|O:clip:ROOMB@200,0,100,100|O:NULL:ROOMB@400,0,100,100|O:NULL:NOROOM@0,200,100,100" \
    "ROOMB:ff0000:00ffff:800000:N@0,0,100,100"

  # 1. During the clip (it plays over the whole screen for 20 seconds).
  start_and_choose
  tienda_hover "$WID" 250 50 255,255,0
  xdotool click 1
  e2e_expect_pixel "$WID" 320 240 255,128,0
  signal_and_time "$PID" TERM 15
  expect_saved "clip"

  # 2. During the pause after a room load: the new room is on screen, its pause has begun.
  start_and_choose
  tienda_hover "$WID" 450 50 255,255,0
  xdotool click 1
  e2e_expect_pixel "$WID" 320 240 128,0,0 0 5
  signal_and_time "$PID" INT 2
  expect_saved "pause"

  # 3. While the store waits for input.
  start_and_choose
  signal_and_time "$PID" HUP 1
  expect_saved "idle"

  # 4. While the error box of a room that does not exist is open.
  start_and_choose
  tienda_hover "$WID" 50 250 255,255,0
  xdotool click 1
  # The box is captioned like the screen: its text on standard error tells it is up.
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until grep -q "File not found" "$E2E_WORK/store.log"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no error box"
    sleep 0.05
  done
  sleep 0.5
  signal_and_time "$PID" TERM 15
  expect_saved "error box"
  # SDL shows the box from a child process of the store: it goes too.
  deadline=$((SECONDS + 2))
  while pgrep -f "^$BRINDOCK " >/dev/null || [ -n "$(e2e_find_box Brindock)" ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      pkill -9 -f "^$BRINDOCK " || true
      e2e_fail "the message box or a process of the store stays after the store ended"
    fi
    sleep 0.1
  done

  # 5. Tracing into a pipe whose reader never reads: the store must not block on it.
  mkfifo "$E2E_WORK/stderr.fifo"
  sleep 600 <"$E2E_WORK/stderr.fifo" &
  E2E_PIDS+=("$!")
  rm -f GAME/SELECT.DAT GAME/NAME.DAT
  BRINDOCK_TRACE=all "$BRINDOCK" ZORBALIN ROOMA >/dev/null 2>"$E2E_WORK/stderr.fifo" &
  PID=$!
  E2E_PIDS+=("$PID")
  WID=$(e2e_wait_window '^Brindock$')
  tienda_hover "$WID" 50 50 255,255,0
  xdotool click 1
  # About 1,500 moves: far more trace lines than the pipe holds.
  local moves=() i
  for i in $(seq 1 1500); do moves+=(mousemove --window "$WID" $((300 + i % 200)) $((300 + i % 100))); done
  xdotool "${moves[@]}"
  tienda_hover "$WID" 50 50 255,255,0  # the store still answers
  signal_and_time "$PID" TERM 15
  expect_saved "full pipe"
  echo "store_signals: ok"
}

main "$@"
