#!/usr/bin/env python3
"""Writes the page's service worker for one build: the template (web/sw.js) with the build's name and
the SHA-256 and type of each of its files, which the worker checks before it caches them.

    python3 scripts/web/worker.py TEMPLATE FOLDER FILE... > FOLDER/sw.js
"""
import hashlib
import json
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".png": "image/png",
         ".webmanifest": "application/manifest+json"}


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    template, folder, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    files = []
    for name in names:
        path = os.path.join(folder, name)
        kind = TYPES.get(os.path.splitext(name)[1])
        if kind is None:
            print(f"worker.py: {path}: no content type known for this kind of file", file=sys.stderr)
            return 2
        try:
            with open(path, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
        except OSError as e:
            print(f"worker.py: cannot read {path}: {e.strerror}", file=sys.stderr)
            return 1
        files.append({"url": name, "sha256": digest, "type": kind})
    build = hashlib.sha256("".join(f["url"] + f["sha256"] for f in files).encode()).hexdigest()[:16]
    with open(template, encoding="utf-8") as f:
        text = f.read()
    for mark in ("'@BUILD@'", "@FILES@"):
        if text.count(mark) != 1:
            print(f"worker.py: {template}: the mark {mark} must appear once", file=sys.stderr)
            return 2
    text = text.replace("'@BUILD@'", json.dumps(build)).replace("@FILES@", json.dumps(files, indent=1))
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
