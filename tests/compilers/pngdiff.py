#!/usr/bin/env python3
"""Counts the pixels that differ between two PNG files (8-bit RGB or RGBA, as the game writes them).

usage: pngdiff.py A.png B.png   prints "<differing> of <total> pixels differ"; exit 0 when none do.
Standard library only, so the check runs on a bare machine.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib"))
from pngread import read_png  # noqa: E402


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    wa, ha, ca, ra = read_png(sys.argv[1])
    wb, hb, cb, rb = read_png(sys.argv[2])
    if (wa, ha) != (wb, hb):
        print(f"sizes differ: {wa}x{ha} and {wb}x{hb}")
        return 1
    differing = 0
    for la, lb in zip(ra, rb):
        if la == lb:
            continue
        for x in range(wa):
            if la[x * ca:x * ca + 3] != lb[x * cb:x * cb + 3] or (ca == cb == 4 and la[x * 4 + 3] != lb[x * 4 + 3]):
                differing += 1
    print(f"{differing} of {wa * ha} pixels differ")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
