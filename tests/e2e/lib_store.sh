#!/usr/bin/env bash
# Shell functions of the store entry journey: a small store writer, the X server, windows,
# pixels and exit codes.
set -euo pipefail

# Writes a small store into $1: pictures, strip fonts, dialogs, the menu and the rooms named
# on the command line as NAME:BASE:LIT:BACK:ZONES, where ZONES is a list of
# command@x,y,w,h joined by "|" (colours as rrggbb).
e2e_make_store() {
  local dir=$1
  shift
  python3 - "$dir" "$@" <<'PY'
import os, struct, sys

root = sys.argv[1]

def path(rel):
    p = os.path.join(root, *rel.split('/'))
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p

def bmp(rel, w, h, color):
    f = color if callable(color) else (lambda x, y: color)
    row = (w * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            c = f(x, y)
            line += bytes((c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF))
        line += b'\0' * (row - w * 3)
        data += line
    head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path(rel), 'wb') as out:
        out.write(head + info + data)

def strip_font(rel, cell=7, height=16):
    # x = 0 and one marker after each of the 98 cells; glyphs are light blocks.
    width = 1 + 98 * (cell + 1)
    def px(x, y):
        marker = x % (cell + 1) == 0
        if y == 0:
            return 0xFF0000 if marker else 0x000000
        if marker or y == height - 1:
            return 0x000000
        return 0xF0F0F0
    bmp(rel, width, height, px)

def wav(rel, ms):
    rate = 22050
    n = rate * ms // 1000
    data = b'\0\0' * n
    with open(path(rel), 'wb') as out:
        out.write(b'RIFF' + struct.pack('<I', 36 + len(data)) + b'WAVEfmt ' +
                  struct.pack('<IHHIIHH', 16, 1, 1, rate, rate * 2, 2, 16) +
                  b'data' + struct.pack('<I', len(data)) + data)

def avi(rel, w, h, frames, color):
    row = (w * 3 + 3) // 4 * 4
    size = row * h
    def chunk(cid, data):
        return cid + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')
    def lst(kind, data):
        return chunk(b'LIST', kind + data)
    avih = struct.pack('<IIIIIIIIII4I', 100000, size * 10, 0, 0x10, frames, 0, 1, size, w, h,
                       0, 0, 0, 0)
    strh = b'vidsDIB ' + struct.pack('<IHHIIIIIIIIHHHH', 0, 0, 0, 0, 1, 10, 0, frames, size,
                                     0xFFFFFFFF, 0, 0, 0, w, h)
    strf = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, size, 0, 0, 0, 0)
    pixel = bytes((color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF))
    frame = (pixel * w + b'\0' * (row - w * 3)) * h
    movi = b''
    idx = b''
    offset = 4
    for _ in range(frames):
        movi += chunk(b'00db', frame)
        idx += b'00db' + struct.pack('<III', 0x10, offset, size)
        offset += 8 + size + (size % 2)
    body = (b'AVI ' + lst(b'hdrl', chunk(b'avih', avih) +
                          lst(b'strl', chunk(b'strh', strh) + chunk(b'strf', strf))) +
            lst(b'movi', movi) + chunk(b'idx1', idx))
    with open(path(rel), 'wb') as out:
        out.write(chunk(b'RIFF', body))

# The screen's fixed pictures.
bmp('misc/panel0.grf', 416, 112, lambda x, y: 0xFF00FF if y < 30 and x >= 300 else 0x808080)
bmp('misc/panel1.grf', 416, 112, lambda x, y: 0xFF00FF if y < 30 and x >= 300 else 0xC04040)
bmp('misc/arrows.grf', 40, 480, 0x00C000)
bmp('misc/prodarr0.grf', 50, 130, 0x000064)
bmp('misc/prodarr1.grf', 50, 130, 0x0000C8)
bmp('misc/descarr0.grf', 25, 55, 0x640000)
bmp('misc/descarr1.grf', 25, 55, 0xC80000)
bmp('misc/led0.grf', 12, 12, 0x5A5A00)
bmp('misc/led1.grf', 12, 12, 0x00FF00)
bmp('rooms/base.grf', 640, 480, 0x004040)
bmp('rooms/product.grf', 640, 480, 0x400040)
# The dialogs: the buttons of the question dialog are lighter in the lit pictures.
def dialog(base, lit):
    return lambda x, y: lit if (79 <= x < 142 or 159 <= x < 222) and 65 <= y < 96 else base
bmp('misc/dialog0.grf', 300, 100, dialog(0x282828, 0x505050))
bmp('misc/dialog1.grf', 300, 100, dialog(0x282828, 0xC8C8C8))
bmp('misc/dialogb0.grf', 300, 100, dialog(0x280028, 0x500050))
bmp('misc/dialogb1.grf', 300, 100, dialog(0x280028, 0xC800C8))
bmp('misc/dialogw0.grf', 450, 283, 0x002828)
bmp('misc/dialogw1.grf', 450, 283, 0x00C8C8)
# The game menu.
bmp('rooms/gmenu.grf', 640, 480, 0x141450)
bmp('rooms/ma0.grf', 15, 13, 0x3C3C3C)
bmp('rooms/ma1.grf', 15, 13, 0xFAC800)
for f in ('carlisle', 'lcarlisle', 'hand'):
    strip_font('misc/%s.ftf' % f)
for f in ('product', 'desc', 'hand'):
    with open(path('misc/%s.fnt' % f), 'wb') as out:
        out.write(b'not a font')
wav('Sonidos/casqui.wav', 30)
os.makedirs(os.path.join(root, 'GAME'), exist_ok=True)
avi('rooms/clip.anm', 32, 24, 5, 0xFF8000)

for spec in sys.argv[2:]:
    name, base, lit, back, zones = spec.split(':', 4)
    lines = ['"%s"' % name, '-', '----']
    for z in [z for z in zones.split('|') if z]:
        command, box = z.rsplit('@', 1)
        x, y, w, h = (int(v) for v in box.split(','))
        lines += [command, '%3d %3d' % (x, y), '%3d %3d' % (w, h), 'Zone ' + command]
    with open(path('rooms/%s.map' % name), 'wb') as out:
        out.write(('\r\n'.join(lines) + '\r\n').encode('cp1252'))
    bmp('rooms/%s0.grf' % name, 640, 480, int(base, 16))
    bmp('rooms/%s1.grf' % name, 640, 480, int(lit, 16))
    bmp('rooms/%s.grf' % name, 640, 480, int(back, 16))
PY
}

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
