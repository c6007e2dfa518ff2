#!/usr/bin/env python3
"""Shows a screenshot as players with colour-blindness see it: writes NAME-protanopia.png,
NAME-deuteranopia.png and NAME-tritanopia.png beside each PNG given (or into --out DIR).

    python3 scripts/colorblind.py shot.png [more.png ...] [--out DIR] [--sheet]

With --sheet each picture gives one NAME-sheet.png instead: the original and the three simulations
side by side at half size, to look at in one go.

The simulation is Machado, Oliveira and Fernandes (2009) at full severity, applied to linear RGB.
Standard library only (PNG reading through scripts/lib/pngread.py).
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import pngread  # noqa: E402

MATRICES = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


LINEAR = [to_linear(float(i)) for i in range(256)]
# Linear 0..1 back to sRGB bytes through a table of 4096 steps.
STEPS = 4096
ENCODE = []
for i in range(STEPS + 1):
    v = i / STEPS
    s = 12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    ENCODE.append(max(0, min(255, round(s * 255))))


def encode(v):
    return ENCODE[max(0, min(STEPS, int(v * STEPS + 0.5)))]


def simulate(rows, channels, m):
    out = []
    (a, b, c), (d, e, f), (g, h, i) = m
    for row in rows:
        line = bytearray(b"\x00")  # filter type none
        for x in range(0, len(row), channels):
            r, gr, bl = LINEAR[row[x]], LINEAR[row[x + 1]], LINEAR[row[x + 2]]
            line += bytes((encode(a * r + b * gr + c * bl), encode(d * r + e * gr + f * bl),
                           encode(g * r + h * gr + i * bl)))
        out.append(bytes(line))
    return out


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def half(rows):
    """Rows of RGB bytes (after a filter byte) at half the width and height, 2x2 pixels averaged."""
    out = []
    for y in range(0, len(rows) - 1, 2):
        a, b = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(1, len(a) - 5, 6):
            for k in range(3):
                line.append((a[x + k] + a[x + 3 + k] + b[x + k] + b[x + 3 + k]) // 4)
        out.append(bytes(line))
    return out


def identity(rows, channels):
    return [b"\x00" + bytes(v for x in range(0, len(r), channels) for v in r[x:x + 3]) for r in rows]


def main(argv):
    out_dir, files, sheet = None, [], False
    it = iter(argv)
    for arg in it:
        if arg == "--sheet":
            sheet = True
        elif arg == "--out":
            out_dir = next(it, None)
            if not out_dir:
                print("colorblind.py: --out wants a folder", file=sys.stderr)
                return 2
        else:
            files.append(arg)
    if not files:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for path in files:
        try:
            width, height, channels, rows = pngread.read_png(path)
        except (OSError, ValueError, zlib.error) as e:
            print(f"colorblind.py: {path}: {e}", file=sys.stderr)
            return 1
        base = os.path.splitext(os.path.basename(path))[0]
        folder = out_dir or os.path.dirname(path) or "."
        os.makedirs(folder, exist_ok=True)
        if sheet:
            parts = [half(identity(rows, channels))] + [half(simulate(rows, channels, m)) for m in MATRICES.values()]
            joined = [b"\x00" + b"".join(p[y] for p in parts) for y in range(len(parts[0]))]
            target = os.path.join(folder, f"{base}-sheet.png")
            write_png(target, (width // 2) * len(parts), len(joined), joined)
            print(target)
            continue
        for name, m in MATRICES.items():
            target = os.path.join(folder, f"{base}-{name}.png")
            write_png(target, width, height, simulate(rows, channels, m))
            print(target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
