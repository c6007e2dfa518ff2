#!/usr/bin/env python3
"""Serves a folder (the web build) over HTTP/1.1, with the types browsers need (application/wasm for
the WebAssembly, so it compiles while it downloads), the build's precompressed copies (FILE.br, FILE.gz)
sent with their Content-Encoding to a browser that accepts it. Every answer must be checked again
before it is used from the browser's HTTP cache (no-cache, with Last-Modified): a file not changed since
is answered "304 Not Modified", so the service worker's copy of a build the page has just loaded
costs no second download.

    python3 scripts/web/serve.py [--host ADDRESS] [--port N] [FOLDER]
        (port 0: any free port; the first line printed is the address to open)

By default it listens on 127.0.0.1 only. `--host 0.0.0.0` lets a phone on the same network open it;
over plain http on such an address the browser gives the page no service worker and no Web Lock
(both need https or localhost), so the game then runs without offline play and guards its save with
its own lease instead.
"""
import argparse
import email.utils
import functools
import http.server
import ipaddress
import os
import socket
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".png": "image/png", ".json": "application/json",
         ".webmanifest": "application/manifest+json"}
# Content-Encoding by the suffix of a precompressed copy, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header allows (those given q=0 are refused)."""
    codings = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            codings.add(name.strip().lower())
    return codings


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/") or not os.path.isfile(index):
                return super().send_head()  # the redirect to "folder/", or the listing
            path = index
        if not os.path.isfile(path):
            return super().send_head()  # 404
        encoding, served = None, path
        codings = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            copy = path + suffix
            # A copy older than its file is left over from an earlier build: the file itself is sent.
            if name in codings and os.path.isfile(copy) and os.path.getmtime(copy) >= os.path.getmtime(path):
                encoding, served = name, copy
                break
        modified = int(os.path.getmtime(path))
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                unchanged = email.utils.parsedate_to_datetime(since).timestamp() >= modified
            except (TypeError, ValueError, OverflowError):
                unchanged = False
            if unchanged:
                self.send_response(304)
                self.send_header("Last-Modified", self.date_time_string(modified))
                self.send_header("Vary", "Accept-Encoding")
                self.send_header("Content-Length", "0")
                self.end_headers()
                self.note(304, encoding, 0)
                return None
        try:
            f = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        size = os.fstat(f.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.send_header("Content-Length", str(size))
        self.end_headers()
        self.note(200, encoding, size if self.command == "GET" else 0)
        return f

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def note(self, status, encoding, size):
        """With --verbose, one line per file sent: "sent PATH STATUS CODING BYTES" (what crossed the network)."""
        if self.server.verbose:
            print(f"sent {self.path.split('?', 1)[0]} {status} {encoding or 'identity'} {size}", file=sys.stderr, flush=True)

    def log_message(self, fmt, *args):  # the server's own messages, only with --verbose
        if self.server.verbose:
            super().log_message(fmt, *args)


def lan_addresses():
    """This machine's addresses a phone on the same network may reach (none when it has no route out)."""
    found = []
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            a = info[4][0]
            if not ipaddress.ip_address(a).is_loopback and a not in found:
                found.append(a)
    except OSError:
        pass
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (0.0.0.0: every network)")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("folder", nargs="?", default="build/web")
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        print(f"serve.py: --port {args.port} is not a port number (0 to 65535)", file=sys.stderr)
        return 2
    try:
        host = ipaddress.ip_address(args.host)
    except ValueError:
        print(f"serve.py: --host {args.host!r} is not an IPv4 or IPv6 address", file=sys.stderr)
        return 2
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        print(f"serve.py: {args.folder} has no index.html (build the page first: bash scripts/web.sh)",
              file=sys.stderr)
        return 2
    handler = functools.partial(Handler, directory=args.folder)
    server_class = http.server.ThreadingHTTPServer
    if host.version == 6:
        server_class = type("ThreadingHTTPServer6", (server_class,), {"address_family": socket.AF_INET6})
    try:
        server = server_class((args.host, args.port), handler)
    except OSError as e:
        print(f"serve.py: cannot listen on {args.host} port {args.port}: {e.strerror}", file=sys.stderr)
        return 1
    server.verbose = args.verbose
    port = server.server_address[1]
    shown = "127.0.0.1" if host.is_unspecified or host.is_loopback else args.host
    if host.version == 6 and shown != "127.0.0.1":
        shown = f"[{shown}]"
    print(f"http://{shown}:{port}/", flush=True)
    if not host.is_loopback:
        others = lan_addresses() if host.is_unspecified else [args.host]
        for a in others:
            print(f"  from another device on this network: http://{a}:{port}/", file=sys.stderr)
        print("  note: over plain http on an address that is not localhost the browser gives the page no\n"
              "  service worker (no offline play, no installing) and no Web Lock (the game guards its save\n"
              "  with its own lease); serve it over https for those", file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
