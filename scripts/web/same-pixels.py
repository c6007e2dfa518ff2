#!/usr/bin/env python3
"""Compares the pixels of two PNG files (8-bit RGB or RGBA, not interlaced: what the game writes), whatever
encoder wrote them. Prints how many pixels differ and by how much; exits 1 when any does, 2 on a file it
cannot read.

    python3 scripts/web/same-pixels.py A.png B.png
"""
import os
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
from pngread import read_png  # noqa: E402


def read_rgba(path):
    """RGBA for both kinds, so an RGB and an RGBA picture of the same pixels compare equal."""
    width, height, channels, rows = read_png(path)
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
        a, b = read_rgba(sys.argv[1]), read_rgba(sys.argv[2])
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
