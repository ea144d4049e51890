#!/usr/bin/env python3
"""Reads an 8-bit RGB/RGBA PNG without outside libraries, for the end-to-end tests.

  png_probe.py FILE size                 -> "W H"
  png_probe.py FILE pixel X Y            -> "R G B"
  png_probe.py FILE lit X Y W H [LEVEL]  -> number of pixels in the box brighter than LEVEL
  png_probe.py FILE colour R G B X Y W H -> number of pixels in the box within 8 of the colour
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SystemExit('not a PNG: ' + path)
    pos, idat = 8, b''
    while pos < len(data):
        n = struct.unpack('>I', data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    if depth != 8 or ctype not in (2, 6):
        raise SystemExit('unsupported PNG kind')
    bpp = 4 if ctype == 6 else 3
    raw, stride = zlib.decompress(idat), w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows


def main():
    path, what = sys.argv[1], sys.argv[2]
    w, h, bpp, rows = read_png(path)
    if what == 'size':
        print(w, h)
    elif what == 'pixel':
        x, y = int(sys.argv[3]), int(sys.argv[4])
        print(*rows[y][x * bpp:x * bpp + 3])
    elif what == 'lit':
        x0, y0, bw, bh = (int(v) for v in sys.argv[3:7])
        level = int(sys.argv[7]) if len(sys.argv) > 7 else 128
        count = 0
        for y in range(y0, min(h, y0 + bh)):
            for x in range(x0, min(w, x0 + bw)):
                if max(rows[y][x * bpp:x * bpp + 3]) > level:
                    count += 1
        print(count)
    elif what == 'colour':
        r, g, b, x0, y0, bw, bh = (int(v) for v in sys.argv[3:10])
        count = 0
        for y in range(y0, min(h, y0 + bh)):
            for x in range(x0, min(w, x0 + bw)):
                p = rows[y][x * bpp:x * bpp + 3]
                count += abs(p[0] - r) <= 8 and abs(p[1] - g) <= 8 and abs(p[2] - b) <= 8
        print(count)


if __name__ == '__main__':
    main()
