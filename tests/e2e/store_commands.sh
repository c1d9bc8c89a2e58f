#!/usr/bin/env bash
# Journeys through the game menu and a zone command in the real window under Xvfb:
#  1. "MENUGAME": a name is typed, the settings are chosen, PLAY ends the program with the
#     chosen game as exit code and the selection files hold the values.
#  2. A zone with command Q answered yes ends the store with exit code 0.
# Usage: store_commands.sh BUILD_DIR
# The functions above `main` are shared with store_clicks.sh, which sources this file.
set -euo pipefail
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
. "$E2E_HERE/lib.sh"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Writes a small store into $1: pictures, strip fonts, dialogs, the menu and the rooms named
# on the command line as NAME:BASE:LIT:BACK:ZONES, where ZONES is a list of
# command@x,y,w,h joined by "|" (colours as rrggbb).
tienda_make_store() {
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
# Orange frames, 10 a second: half a second unless TIENDA_CLIP_FRAMES asks for more.
avi('rooms/clip.anm', 32, 24, int(os.environ.get('TIENDA_CLIP_FRAMES', '5')), 0xFF8000)

for room in sys.argv[2:]:
    name, base, lit, back, zones = room.split(':', 4)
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

# The bytes of a file as hex.
tienda_hex() {
  od -An -tx1 -v "$1" | tr -d ' \n'
}

# Moves the pointer to window-relative X Y (nudging it by a pixel while waiting, as a hand
# does) until the pixel there shows "R,G,B": a zone or button lit under the pointer. Moves made
# while the store is busy (a room's pause, a slide) may be dropped, so one move is not enough.
tienda_hover() {
  local wid=$1 x=$2 y=$3 want=$4 deadline=$((SECONDS + E2E_TIMEOUT)) d=0 got
  while :; do
    xdotool mousemove --window "$wid" $((x + d)) $((y + d)) || e2e_fail "cannot move the pointer"
    d=$((1 - d))
    sleep 0.2
    got=$(e2e_pixel_at "$wid" "$x" "$y")
    if [ -n "$got" ] && e2e_same_color "$got" "$want"; then return 0; fi
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "pixel ($x,$y) of window $wid is $got, not $want"
  done
}

# Makes a store with the program in it under the work folder and enters it; sets STORE and
# BRINDOCK. Arguments: BUILD_DIR, then the rooms as for tienda_make_store.
tienda_prepare() {
  local build=$1
  shift
  [ -x "$build/sample-store/brindock" ] || e2e_fail "$build/sample-store/brindock is not built"
  STORE="$E2E_WORK/store"
  mkdir -p "$STORE"
  tienda_make_store "$STORE" "$@" || e2e_fail "cannot write the store"
  # A copy of the program beside a store's data takes the clip module with it.
  cp "$build/sample-store/brindock" "$build/sample-store/brindock_media.so" "$STORE/"
  BRINDOCK="$STORE/brindock"
  cd "$STORE"
}

main() {
  local build
  build=$(cd "${1:?usage: store_commands.sh BUILD_DIR}" && pwd)
  e2e_setup

  # 1. The game menu alone: the name, three settings, PLAY.
  tienda_prepare "$build" "ROOMQ:0000ff:ffff00:008000:Q@0,0,640,300"
  e2e_start menu "$BRINDOCK" ZORBALIN MENUGAME
  local pid=$E2E_PID wid
  wid=$(e2e_wait_window '^Menu Juego$')
  e2e_expect_pixel "$wid" 5 5 20,20,80
  # The box holds the default name: clear it, then type the new one in lower case.
  e2e_click_at "$wid" 300 120
  xdotool key End
  xdotool key --delay 20 --repeat 10 BackSpace
  e2e_type "$wid" "ace"
  e2e_click_at "$wid" $((299 + 7)) $((139 + 6))  # second two-way choice
  e2e_click_at "$wid" $((218 + 7)) $((321 + 6))  # third three-way choice
  e2e_click_at "$wid" $((210 + 7)) $((223 + 6))  # game 30
  e2e_expect_pixel "$wid" $((210 + 7)) $((223 + 6)) 250,200,0
  e2e_click_at "$wid" $((562 + 24)) $((418 + 25))  # PLAY
  e2e_wait_exit "$pid"
  [ "$E2E_EXIT" = 30 ] || e2e_fail "exit code $E2E_EXIT after PLAY, not 30"
  [ "$(tienda_hex GAME/SELECT.DAT)" = "01000000""01000000""01000000""02000000""1e000000" ] ||
    e2e_fail "SELECT.DAT holds $(tienda_hex GAME/SELECT.DAT)"
  [ "$(tienda_hex GAME/NAME.DAT)" = "41434500" ] ||
    e2e_fail "NAME.DAT holds $(tienda_hex GAME/NAME.DAT)"

  # 2. A zone with command Q, answered yes.
  e2e_start store "$BRINDOCK" ZORBALIN ROOMQ
  pid=$E2E_PID
  wid=$(e2e_wait_window '^Brindock$')
  e2e_expect_pixel "$wid" 500 350 0,128,0
  tienda_hover "$wid" 310 160 255,255,0  # the zone lights up under the pointer
  xdotool click 1
  local dlg
  dlg=$(e2e_wait_window '^Dialogo$')
  # Centred on the whole display.
  e2e_geometry "$dlg"
  e2e_screen_size
  [ "$E2E_X" = $(((E2E_SCREEN_W - 300) / 2)) ] && [ "$E2E_Y" = $(((E2E_SCREEN_H - 100) / 2)) ] ||
    e2e_fail "the question is at $E2E_X,$E2E_Y"
  e2e_expect_pixel "$dlg" 3 6 40,0,40
  tienda_hover "$dlg" 101 81 200,0,200  # yes lights up
  xdotool click 1
  e2e_wait_exit "$pid"
  [ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT after Q answered yes, not 0"
  echo "store_commands: ok"
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  main "$@"
fi
