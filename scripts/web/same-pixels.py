#!/usr/bin/env python3
"""Compares the pixels of two PNG files (8-bit RGB or RGBA, not interlaced: what the game writes), whatever
encoder wrote them. Prints how many pixels differ and by how much; exits 1 when any does, 2 on a file it
cannot read.

    python3 scripts/web/same-pixels.py A.png B.png
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise ValueError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"only 8-bit RGB or RGBA without interlacing is read (depth {depth}, colour {colour})")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    # RGBA for both kinds, so an RGB and an RGBA picture of the same pixels compare equal
    pixels = []
    for line in rows:
        for x in range(width):
            px = tuple(line[x * channels:(x + 1) * channels])
            pixels.append(px if channels == 4 else px + (255,))
    return width, height, pixels


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    try:
        a, b = read_png(sys.argv[1]), read_png(sys.argv[2])
    except (OSError, ValueError, zlib.error) as e:
        print(f"same-pixels.py: {e}", file=sys.stderr)
        return 2
    if a[:2] != b[:2]:
        print(f"different sizes: {a[0]}x{a[1]} and {b[0]}x{b[1]}")
        return 1
    differing = [max(abs(p - q) for p, q in zip(pa, pb)) for pa, pb in zip(a[2], b[2]) if pa != pb]
    if differing:
        print(f"{len(differing)} of {len(a[2])} pixels differ, by up to {max(differing)} of 255")
        return 1
    print(f"the same {a[0]}x{a[1]} pixels")
    return 0


if __name__ == "__main__":
    sys.exit(main())
