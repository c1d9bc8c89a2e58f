# shellcheck shell=bash
# shellcheck disable=SC2034  # E2E_* results are read by the scripts that source this file
# Shared helpers for the end-to-end scripts: a real X server (the one in DISPLAY, or a private
# Xvfb), windows found with xdotool, input with xdotool, pixels read from screenshots.
# Source it, then call e2e_setup once. Coordinates given to the helpers are window-relative.

E2E_TIMEOUT=${E2E_TIMEOUT:-20}
E2E_WORK=""
E2E_XVFB_PID=""
E2E_PIDS=()

e2e_log() { echo "e2e: $*" >&2; }

# Where a process that is still running stands: its state, what it waits in, and the stacks of
# all its threads (gdb, when installed), so that a log from another machine shows a stuck
# program. Then the same for its children (a forked child that hangs holds its parent up).
e2e_dump_process() {
  local pid=$1 t child
  [ -d "/proc/$pid" ] || return 0
  echo "--- process $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
  grep -E '^(State|Threads|SigBlk|SigIgn|SigCgt|VmRSS):' "/proc/$pid/status" >&2 2>/dev/null || true
  for t in /proc/"$pid"/task/*; do
    echo "  thread ${t##*/} $(cat "$t/comm" 2>/dev/null): $(awk '{print $3}' "$t/stat" 2>/dev/null)" \
      "in $(cat "$t/wchan" 2>/dev/null)" >&2
  done
  for t in /proc/"$pid"/fd/*; do
    echo "  fd ${t##*/} -> $(readlink "$t" 2>/dev/null)" >&2
  done
  if command -v gdb >/dev/null; then
    timeout 60 gdb -p "$pid" -batch -nx -ex 'set pagination off' -ex 'thread apply all bt' \
      2>&1 </dev/null | grep -E '^(Thread|#)' >&2 || true
  fi
  for child in $(pgrep -P "$pid" 2>/dev/null); do
    e2e_dump_process "$child"
  done
}

e2e_fail() {
  echo "e2e FAILED: $*" >&2
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    e2e_dump_process "$pid"
  done
  # What the programs and the X server said, for a failure seen only on another machine.
  if [ -n "${E2E_WORK:-}" ]; then
    local log
    for log in "$E2E_WORK"/*.log; do
      [ -s "$log" ] || continue
      echo "--- last lines of ${log##*/}:" >&2
      tail -n 15 "$log" >&2
    done
  fi
  exit 1
}

e2e_cleanup() {
  local pid i
  for pid in "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  # A program waiting in a message box does not end on a polite request.
  for pid in "${E2E_PIDS[@]}"; do
    for i in $(seq 1 20); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  done
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "$E2E_WORK" ]; then rm -rf "$E2E_WORK"; fi
}

# Uses the X server in DISPLAY when it answers; otherwise starts Xvfb (1024x768x24) on a free
# display number from 100 on. With E2E_SCREEN set (WxHxDEPTH) it always starts its
# own Xvfb of that size. Makes a work folder, $E2E_WORK. BUILD_DIR (optional) is the build
# folder, where the helper programs of tests/e2e are.
e2e_setup() {
  if [ $# -ge 1 ]; then E2E_TOOLS="$1/tests/e2e"; fi
  for tool in xdotool xwininfo xprop import convert; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
  done
  E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/brindock-e2e-XXXXXX")
  trap e2e_cleanup EXIT
  if [ -z "${E2E_SCREEN:-}" ] && [ -n "${DISPLAY:-}" ] && xwininfo -root >/dev/null 2>&1; then
    e2e_log "using the X server at $DISPLAY"
    return
  fi
  command -v Xvfb >/dev/null || e2e_fail "no X server and no Xvfb"
  # From a number picked at random, so that journeys started together (ctest -j) seldom race
  # for the same one.
  local n=$((100 + RANDOM % 800))
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp >"$E2E_WORK/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 100); do
    # The server that answers must be ours: two runs may race for the same number.
    if [ -f "/tmp/.X$n-lock" ] && [ "$(tr -d ' \n' <"/tmp/.X$n-lock")" = "$E2E_XVFB_PID" ] &&
      xwininfo -root >/dev/null 2>&1; then
      e2e_log "started Xvfb at $DISPLAY"
      if [ -n "${E2E_COMPOSITOR:-}" ]; then e2e_start_compositor "$E2E_COMPOSITOR"; fi
      return
    fi
    if ! kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
      # Another run took the number at the same moment: try the next one.
      E2E_XVFB_PID=""
      e2e_setup_retry=$((${e2e_setup_retry:-0} + 1))
      [ "$e2e_setup_retry" -lt 20 ] || e2e_fail "Xvfb does not start: $(cat "$E2E_WORK/xvfb.log")"
      rm -rf "$E2E_WORK"
      e2e_setup "$@"
      return
    fi
    sleep 0.1
  done
  e2e_fail "Xvfb did not answer at $DISPLAY"
}

# Starts a compositing manager (xcompmgr or picom) on our Xvfb, as GNOME and KDE composite
# every window: uncovering a window then sends no expose. E2E_COMPOSITOR names it for a whole
# journey. Waits until it has taken the screen (its window is up, for xcompmgr).
e2e_start_compositor() {
  local name=$1 i attempt again
  command -v "$name" >/dev/null || e2e_fail "$name is not installed"
  # A compositor that could not open the display right after the server first answered (seen
  # once with journeys side by side on two cores) is started again.
  for attempt in 1 2 3 4 5; do
    case $name in
      picom) picom --backend xrender >"$E2E_WORK/compositor.log" 2>&1 & ;;
      *) "$name" >"$E2E_WORK/compositor.log" 2>&1 & ;;
    esac
    E2E_PIDS+=("$!")
    again=""
    for i in $(seq 1 50); do
      if ! kill -0 "${E2E_PIDS[-1]}" 2>/dev/null; then
        if grep -q "Can't open display" "$E2E_WORK/compositor.log" && [ "$attempt" -lt 5 ]; then
          again=yes
          break
        fi
        e2e_fail "$name ended: $(cat "$E2E_WORK/compositor.log")"
      fi
      if [ "$name" != xcompmgr ] && [ "$i" -ge 5 ]; then break; fi
      if xwininfo -root -tree 2>/dev/null | grep -qF '"xcompmgr"'; then break; fi
      sleep 0.1
    done
    [ -n "$again" ] || break
    e2e_log "$name could not open the display: started again"
    sleep 0.5
  done
  e2e_log "compositing with $name"
}

# Starts a program in the background; its pid is in E2E_PID, its output in $E2E_WORK/NAME.log.
e2e_start() {
  local name=$1
  shift
  "$@" >"$E2E_WORK/$name.log" 2>&1 &
  E2E_PID=$!
  E2E_PIDS+=("$E2E_PID")
}

# Waits for a visible window whose name matches the regular expression; prints its id.
e2e_wait_window() {
  local pattern=$1 timeout=${2:-$E2E_TIMEOUT} wid
  wid=$(timeout "$timeout" xdotool search --sync --onlyvisible --name "$pattern" 2>/dev/null |
    head -n 1) || true
  [ -n "$wid" ] || e2e_fail "no window named '$pattern' within ${timeout}s"
  echo "$wid"
}

# Sets E2E_X, E2E_Y, E2E_W, E2E_H to the window's position on the screen and its size.
e2e_geometry() {
  local info
  info=$(xwininfo -id "$1") || e2e_fail "window $1 is gone"
  E2E_X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  E2E_Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  E2E_W=$(awk '/Width:/ {print $2}' <<<"$info")
  E2E_H=$(awk '/Height:/ {print $2}' <<<"$info")
}

# Size of the whole screen: E2E_SCREEN_W, E2E_SCREEN_H.
e2e_screen_size() {
  local info
  info=$(xwininfo -root)
  E2E_SCREEN_W=$(awk '/Width:/ {print $2}' <<<"$info")
  E2E_SCREEN_H=$(awk '/Height:/ {print $2}' <<<"$info")
}

# Takes a screenshot of the whole screen into the given file (default $E2E_WORK/shot.png).
e2e_screenshot() {
  local file=${1:-$E2E_WORK/shot.png}
  import -window root "$file" 2>/dev/null || e2e_fail "screenshot failed"
  echo "$file"
}

# Reads "R,G,B" from ImageMagick's text format of a 1x1 picture.
e2e_parse_txt() {
  sed -n 's/^0,0: *(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1,\2,\3/p' | head -n 1
}

# Prints "R,G,B" (0-255) of the pixel at X Y of a screenshot file.
e2e_pixel_of() {
  local file=$1 x=$2 y=$3
  convert "$file" -crop "1x1+$x+$y" -depth 8 txt:- | e2e_parse_txt
}

# Prints "R,G,B" of the screen pixel at X Y, read from the screen now.
e2e_screen_pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | e2e_parse_txt
}

# Prints "R,G,B" of the pixel at window-relative X Y as the screen shows it. Uses the fast
# x_pixel helper when the build folder was given to e2e_setup, else a screenshot.
e2e_pixel_at() {
  local wid=$1 x=$2 y=$3
  if [ -x "${E2E_TOOLS:-}/x_pixel" ]; then
    "$E2E_TOOLS/x_pixel" "$wid" "$x" "$y"
    return
  fi
  e2e_geometry "$wid"
  e2e_screen_pixel $((E2E_X + x)) $((E2E_Y + y))
}

# True when two "R,G,B" values differ by at most TOLERANCE in each channel.
e2e_same_color() {
  local a=$1 b=$2 tolerance=${3:-0}
  local IFS=,
  # shellcheck disable=SC2206
  local p=($a) q=($b) i d
  for i in 0 1 2; do
    d=$((p[i] - q[i]))
    [ "${d#-}" -le "$tolerance" ] || return 1
  done
}

# Waits until the pixel at window-relative X Y shows "R,G,B" (within TOLERANCE), or fails.
e2e_expect_pixel() {
  local wid=$1 x=$2 y=$3 want=$4 tolerance=${5:-0} timeout=${6:-$E2E_TIMEOUT}
  local deadline=$((SECONDS + timeout)) got
  while :; do
    got=$(e2e_pixel_at "$wid" "$x" "$y")
    if [ -n "$got" ] && e2e_same_color "$got" "$want" "$tolerance"; then return 0; fi
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "pixel ($x,$y) of window $wid is $got, not $want"
    sleep 0.05
  done
}

# Same for a screen pixel (absolute coordinates).
e2e_expect_screen_pixel() {
  local x=$1 y=$2 want=$3 tolerance=${4:-0} timeout=${5:-$E2E_TIMEOUT}
  local deadline=$((SECONDS + timeout)) got
  while :; do
    if [ -x "${E2E_TOOLS:-}/x_pixel" ]; then
      got=$("$E2E_TOOLS/x_pixel" root "$x" "$y")
    else
      got=$(e2e_screen_pixel "$x" "$y")
    fi
    if [ -n "$got" ] && e2e_same_color "$got" "$want" "$tolerance"; then return 0; fi
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "screen pixel ($x,$y) is $got, not $want"
    sleep 0.2
  done
}

# Moves the pointer to window-relative X Y and clicks (button 1 by default; 3 is the right).
e2e_click_at() {
  local wid=$1 x=$2 y=$3 button=${4:-1}
  xdotool mousemove --window "$wid" "$x" "$y" || e2e_fail "cannot move the pointer"
  sleep 0.1
  xdotool click "$button" || e2e_fail "cannot click"
}

# Moves the pointer only.
e2e_move_to() {
  xdotool mousemove --window "$1" "$2" "$3" || e2e_fail "cannot move the pointer"
}

# Types text into the window (focused first).
e2e_type() {
  local wid=$1 text=$2
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool type --window "$wid" "$text"
}

# Waits for a program started with e2e_start to end; sets E2E_EXIT to its exit code.
e2e_wait_exit() {
  local pid=$1 timeout=${2:-$E2E_TIMEOUT} deadline
  deadline=$((SECONDS + timeout))
  while kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "process $pid still runs after ${timeout}s"
    sleep 0.1
  done
  E2E_EXIT=0
  wait "$pid" || E2E_EXIT=$?
}

# Asks the window to close as a window manager's close button does.
e2e_close_window() {
  [ -x "${E2E_TOOLS:-}/x_close_window" ] || e2e_fail "x_close_window is not built (give e2e_setup the build folder)"
  "$E2E_TOOLS/x_close_window" "$1" || e2e_fail "cannot send the close request to window $1"
}

# Message boxes are not found by xdotool search: this looks through the window tree for a
# window titled exactly TITLE and prints its id.
e2e_find_box() {
  xwininfo -root -tree 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}' | head -n 1 || true
}

# Waits for the message box titled TITLE; prints its id.
e2e_wait_box() {
  local title=$1 timeout=${2:-$E2E_TIMEOUT} deadline id
  deadline=$((SECONDS + timeout))
  while :; do
    id=$(e2e_find_box "$title")
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no message box titled '$title' within ${timeout}s"
    sleep 0.2
  done
}

# Presses the default button of a message box (Return), then waits until it is gone.
e2e_dismiss_box() {
  local id=$1 title=$2 deadline
  xdotool key --window "$id" Return || e2e_fail "cannot press Return in box $id"
  deadline=$((SECONDS + E2E_TIMEOUT))
  while [ -n "$(e2e_find_box "$title")" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the box '$title' stays open"
    sleep 0.2
  done
}

# Watches the screen pixel at window-relative X Y of WINDOW in the background (x_pixel
# --watch): every new colour goes to a line of $E2E_WORK/watch.log, until e2e_watch_stop.
e2e_watch_start() {
  [ -x "${E2E_TOOLS:-}/x_pixel" ] || e2e_fail "x_pixel is not built (give e2e_setup the build folder)"
  "$E2E_TOOLS/x_pixel" --watch "$1" "$2" "$3" >"$E2E_WORK/watch.log" 2>&1 &
  E2E_WATCH_PID=$!
  E2E_PIDS+=("$E2E_WATCH_PID")
  # Its first line is the colour now: the watch has started.
  local i
  for i in $(seq 1 50); do
    [ -s "$E2E_WORK/watch.log" ] && return 0
    sleep 0.05
  done
  e2e_fail "the pixel watch did not start"
}

e2e_watch_stop() {
  kill "$E2E_WATCH_PID" 2>/dev/null || true
  wait "$E2E_WATCH_PID" 2>/dev/null || true
}

# Sets E2E_WATCH_COUNT to the times the watched pixel turned to "R,G,B" (the colour when the
# watch began is no turn).
e2e_watch_count() {
  local want=$1 colour first=1
  E2E_WATCH_COUNT=0
  while read -r colour; do
    if [ "$first" = 1 ]; then
      first=0
      continue
    fi
    if e2e_same_color "$colour" "$want"; then E2E_WATCH_COUNT=$((E2E_WATCH_COUNT + 1)); fi
  done <"$E2E_WORK/watch.log"
}

# Waits (E2E_TIMEOUT) until the watched pixel has turned to "R,G,B" at least N times (1).
e2e_watch_wait() {
  local want=$1 n=${2:-1} deadline=$((SECONDS + E2E_TIMEOUT))
  while :; do
    e2e_watch_count "$want"
    [ "$E2E_WATCH_COUNT" -ge "$n" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] ||
      e2e_fail "the watched pixel turned to $want $E2E_WATCH_COUNT times, not $n: $(tr '\n' ' ' <"$E2E_WORK/watch.log")"
    sleep 0.05
  done
}
