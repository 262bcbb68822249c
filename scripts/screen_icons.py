#!/usr/bin/env python3
"""The page's app icons, cut from a screenshot of the program's own screen.

screen_icons.py SCREEN.png OUT_DIR SIZE...: the square around the model
on the screen, scaled to SIZE x SIZE pixel by pixel (the screen's pixels
stay sharp), written as OUT_DIR/icon-SIZE.png. Reads the 8-bit PNGs the
program writes (grey, RGB, palette, with or without alpha).
"""
import struct
import sys
import zlib


def chunks(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG file')
    at = 8
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def read_png(path):
    """Rows of (r, g, b) pixels."""
    with open(path, 'rb') as f:
        data = f.read()
    packed, palette, header = b'', None, None
    for kind, body in chunks(data):
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b'IDAT':
            packed += body
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    if depth != 8 or interlace:
        raise ValueError('only 8-bit, non-interlaced PNG files are read')
    raw = zlib.decompress(packed)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            line[i] = (line[i] + (0, left, up, (left + up) // 2, paeth(left, up, corner))[kind]) & 0xFF
        previous = line
        pixels = [tuple(line[i:i + channels]) for i in range(0, stride, channels)]
        if colour == 3:
            pixels = [palette[p[0]] for p in pixels]
        elif colour in (0, 4):
            pixels = [(p[0],) * 3 for p in pixels]
        else:
            pixels = [p[:3] for p in pixels]
        rows.append(pixels)
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b''.join(b'\0' + bytes(c for p in row for c in p) for row in rows)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    screen, out, sizes = sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]]
    rows = read_png(screen)
    height, width = len(rows), len(rows[0])
    # The square around what the screen draws between its top and bottom
    # lines of text (the model), with a quarter of its size around it.
    background, band = rows[0][width - 1], height // 16
    drawn = [(x, y) for y in range(band, height - band) for x in range(width) if rows[y][x] != background]
    if not drawn:
        raise SystemExit('screen_icons.py: nothing is drawn on the screen')
    xs, ys = [x for x, _ in drawn], [y for _, y in drawn]
    side = min(int(max(max(xs) - min(xs), max(ys) - min(ys)) * 1.5) + 1, height, width)
    left = min(max((min(xs) + max(xs) - side) // 2, 0), width - side)
    top = min(max((min(ys) + max(ys) - side) // 2, 0), height - side)
    for size in sizes:
        pick = [int((i + 0.5) * side / size) for i in range(size)]
        write_png(f'{out}/icon-{size}.png', [[rows[top + y][left + x] for x in pick] for y in pick])


if __name__ == '__main__':
    main()
