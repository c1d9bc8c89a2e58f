#!/usr/bin/env bash
# Shell functions of the store entry journey: a small store writer, the X server, windows,
# pixels and exit codes.
set -euo pipefail

# The small-store writer is the one the command journeys use.
# shellcheck source=store_commands.sh
source "$(dirname "${BASH_SOURCE[0]}")/store_commands.sh"
e2e_make_store() { tienda_make_store "$@"; }

# Starts Xvfb on a free display; sets DISPLAY and XVFB_PID.
e2e_start_x() {
  local n
  for n in $(seq 140 180); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
      Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      local i
      for i in $(seq 1 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        [[ -e /tmp/.X11-unix/X$n ]] && sleep 0.2 && return 0
        sleep 0.1
      done
      echo "Xvfb did not start" >&2
      return 1
    fi
  done
  echo "no free display" >&2
  return 1
}

# Waits for a visible window whose name matches $1 and prints its id.
e2e_window() {
  local i id
  for i in $(seq 1 150); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "no window named $1" >&2
  return 1
}

# The colour of a screen pixel as rrggbb.
e2e_pixel() {
  import -window root -crop "1x1+$1+$2" txt:- 2>/dev/null | tail -1 | grep -o '#[0-9A-Fa-f]\{6\}' |
    head -1 | tr -d '#' | tr 'A-F' 'a-f'
}

# Waits until the screen pixel ($1, $2) has colour $3.
e2e_wait_pixel() {
  local i got=""
  for i in $(seq 1 100); do
    got=$(e2e_pixel "$1" "$2")
    [[ "$got" == "$3" ]] && return 0
    sleep 0.1
  done
  echo "pixel $1,$2 is $got, expected $3" >&2
  return 1
}

# Waits for process $1 and checks its exit status against $2.
e2e_expect_exit() {
  local status=0 i
  for i in $(seq 1 300); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    echo "the store did not end" >&2
    kill "$1"
    return 1
  fi
  wait "$1" || status=$?
  if [[ "$status" != "$2" ]]; then
    echo "exit code $status, expected $2" >&2
    return 1
  fi
}

# The bytes of a file as hex.
e2e_hex() {
  od -An -tx1 -v "$1" | tr -d ' \n'
}

# Sets up a store with the program in it; sets STORE and BRINDOCK, starts X, cleans up on exit.
e2e_setup() {
  local build=$1
  shift
  STORE=$(mktemp -d /tmp/brindock-e2e-XXXXXX)
  trap 'e2e_cleanup' EXIT
  e2e_make_store "$STORE" "$@"
  cp "$build/sample-store/brindock" "$STORE/brindock"
  BRINDOCK="$STORE/brindock"
  e2e_start_x
  cd "$STORE"
}

e2e_cleanup() {
  if [[ -n "${XVFB_PID:-}" ]]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  if [[ -n "${STORE:-}" ]]; then rm -rf "$STORE"; fi
}

# The screen window is centred on the 1024 x 768 display; so are the dialogs.
SX=192

# The screen window is centred on the 1024 x 768 display; so are the dialogs.
SX=192
SY=144
