#!/usr/bin/env bash
# The program entry in the real window under Xvfb:
#  1. A wrong launch keyword shows the error box; closing it ends the program with 255 (-1).
#  2. The keyword and a room: the window opens on that room with the name panel, a zone
#     lights under the pointer, and closing the window ends the program with 0.
#  3. Started from another folder, the store still finds its files beside the program.
#  4. Without a display the program says so and ends with 1 instead of running unseen.
# Usage: store_entry.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib_store.sh
source "$here/lib_store.sh"

# A screen pixel as rrggbb, read at 8 bits a channel whatever depth import reports.
e2e_pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -1 |
    grep -o '#[0-9A-Fa-f]\{6\}' | head -1 | tr -d '#' | tr 'A-F' 'a-f'
}

# Asks a window to close as a window manager does (WM_DELETE_WINDOW).
close_window() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
if not d:
    sys.exit("no display")
wid = int(sys.argv[1], 0)
ev = Event()
ev.xclient.type = 33  # ClientMessage
ev.xclient.window = wid
ev.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
ev.xclient.format = 32
ev.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, wid, 0, 0, ctypes.byref(ev))
x.XFlush(d)
PY
}

build=$(cd "$1" && pwd)
e2e_setup "$build" "ROOMA:0000ff:ffff00:008000:N@100,100,200,150"

# 1. A wrong keyword: the error box, then 255; nothing is written. The box's text also goes to
# standard error; where the X server cannot show SDL's box (no core fonts) that is all there
# is, and the program goes on as if it had been closed.
"$BRINDOCK" WRONG ROOMA 2>"$STORE/refused.log" &
pid=$!
for i in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  box=$(xwininfo -root -tree 2>/dev/null | awk '/"Error"/ {print $1; exit}')
  if [[ -n "$box" ]]; then
    close_window "$box"
    break
  fi
  sleep 0.1
done
e2e_expect_exit "$pid" 255
grep -qx "Error: You must run ZORBALIN.EXE to enter Brindock." "$STORE/refused.log" ||
  { echo "refusal: $(cat "$STORE/refused.log")" >&2; exit 1; }
[[ ! -e GAME/SELECT.DAT ]] || { echo "SELECT.DAT written after a refusal" >&2; exit 1; }

# 2. The keyword and a room.
"$BRINDOCK" ZORBALIN ROOMA &
pid=$!
wid=$(e2e_window '^Brindock$')
e2e_wait_pixel $((SX + 500)) $((SY + 350)) 008000  # the room's background
e2e_wait_pixel $((SX + 10)) $((SY + 470)) 808080   # the name panel, slid in
xdotool mousemove $((SX + 150)) $((SY + 150))
xdotool mousemove $((SX + 160)) $((SY + 160))
e2e_wait_pixel $((SX + 160)) $((SY + 160)) ffff00  # the zone lights
close_window "$wid"
e2e_expect_exit "$pid" 0
[[ $(e2e_hex GAME/SELECT.DAT) == "01000000""01000000""00000000""00000000""0a000000" ]] ||
  { echo "SELECT.DAT: $(e2e_hex GAME/SELECT.DAT)" >&2; exit 1; }

# 3. From another folder: rooms come through the program's folder, the strip font of the
# panel's title through the same fallback.
other=$(mktemp -d /tmp/brindock-e2e-cwd-XXXXXX)
(cd "$other" && exec "$BRINDOCK" ZORBALIN ROOMA) &
pid=$!
wid=$(e2e_window '^Brindock$')
e2e_wait_pixel $((SX + 500)) $((SY + 350)) 008000
e2e_wait_pixel $((SX + 10)) $((SY + 470)) 808080
close_window "$wid"
e2e_expect_exit "$pid" 0
rm -rf "$other"

# 4. No display.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$BRINDOCK" ZORBALIN ROOMA 2>"$STORE/nodisplay.log" || status=$?
[[ "$status" == 1 ]] || { echo "exit $status without a display" >&2; exit 1; }
grep -q "no display" "$STORE/nodisplay.log" ||
  { echo "no reason given: $(cat "$STORE/nodisplay.log")" >&2; exit 1; }
echo "store_entry: ok"
