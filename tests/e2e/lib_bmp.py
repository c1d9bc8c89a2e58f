"""Reading the BMP files the tools write, for the end-to-end journeys.

python3 lib_bmp.py distinct FRAME A B: prints "X Y R,G,B", a point of FRAME whose colour is
far from the colour of both A and B at the same point (all three the same size), in a flat
part of FRAME (its neighbours the same colour), so it can be told apart on the screen. Points
in the bottom 128 rows are left out: the name panel slides there.
"""
import struct
import sys


def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise SystemExit(f"{path}: not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bpp = struct.unpack_from("<H", data, 28)[0]
    if bpp not in (24, 32):
        raise SystemExit(f"{path}: {bpp} bits per pixel")
    top_down = height < 0
    height = abs(height)
    step = bpp // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(height):
        src = y if top_down else height - 1 - y
        base = offset + src * stride
        rows.append([(data[base + x * step + 2], data[base + x * step + 1], data[base + x * step])
                     for x in range(width)])
    return rows


def distance(p, q):
    return max(abs(a - b) for a, b in zip(p, q))


def distinct(frame_path, a_path, b_path):
    frame, a, b = read_bmp(frame_path), read_bmp(a_path), read_bmp(b_path)
    height, width = len(frame), len(frame[0])
    best = None
    for y in range(8, height - 128, 4):
        for x in range(8, width - 8, 4):
            c = frame[y][x]
            flat = all(distance(frame[y + dy][x + dx], c) <= 3
                       for dx in (-3, 0, 3) for dy in (-3, 0, 3))
            if not flat:
                continue
            score = min(distance(c, a[y][x]), distance(c, b[y][x]))
            if best is None or score > best[0]:
                best = (score, x, y, c)
    if best is None or best[0] < 40:
        raise SystemExit("no point of the frame differs enough from both pictures")
    _, x, y, c = best
    print(f"{x} {y} {c[0]},{c[1]},{c[2]}")


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "distinct":
        distinct(*sys.argv[2:])
    else:
        raise SystemExit(__doc__)
