#!/usr/bin/env python3
"""Serves a folder (the web build) on 127.0.0.1 only, with the types browsers need (application/wasm for
the WebAssembly, so it compiles while it downloads) and no caching, so a rebuilt page is always fetched.

    python3 scripts/web/serve.py [--port N] [FOLDER]     (port 0: any free port, printed on the first line)
"""
import argparse
import functools
import http.server
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".png": "image/png", ".json": "application/json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, fmt, *args):  # one line per request on stderr, only with --verbose
        if self.server.verbose:
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("folder", nargs="?", default="build/web")
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        print(f"serve.py: --port {args.port} is not a port number (0 to 65535)", file=sys.stderr)
        return 2
    handler = functools.partial(Handler, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        print(f"serve.py: cannot listen on 127.0.0.1:{args.port}: {e.strerror}", file=sys.stderr)
        return 1
    server.verbose = args.verbose
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
