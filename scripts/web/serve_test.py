#!/usr/bin/env python3
"""What the page's server sends: the precompressed copy a browser accepts, with its Content-Encoding
and length, never a copy left over from an earlier build, and the types browsers need.

    python3 scripts/web/serve_test.py
"""
import gzip
import http.client
import os
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


class Serve(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        d = cls.dir.name
        cls.files = {"index.html": b"<!doctype html><title>page</title>" * 20,
                     "reefbite.wasm": b"\0asm" + bytes(range(256)) * 40,
                     "reefbite.js": b"var Module = {};" * 50,
                     "stale.js": b"// rebuilt after its copies were made" * 30}
        for name, body in cls.files.items():
            with open(os.path.join(d, name), "wb") as f:
                f.write(body)
            # The copies' bodies are marked, so a test sees which one was sent.
            for suffix, tag in ((".gz", b"GZ"), (".br", b"BR")):
                if name == "reefbite.js" and suffix == ".br":
                    continue  # a file with a gzip copy only
                with open(os.path.join(d, name + suffix), "wb") as f:
                    f.write(tag + gzip.compress(body) if suffix == ".gz" else tag + body[:40])
        old = time.time() - 3600
        for suffix in (".gz", ".br"):
            os.utime(os.path.join(d, "stale.js" + suffix), (old, old))
        cls.server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), "--port", "0", d],
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = cls.server.stdout.readline()
        if not line.startswith("http://127.0.0.1:"):
            cls.server.kill()
            raise RuntimeError("serve.py did not start: " + line + cls.server.stderr.read())
        cls.port = int(line.strip().rstrip("/").rsplit(":", 1)[1])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(10)
        cls.server.stdout.close()
        cls.server.stderr.close()
        cls.dir.cleanup()

    def get(self, path, accept=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        headers = {"Accept-Encoding": accept} if accept is not None else {}
        conn.request("GET", path, headers=headers)
        r = conn.getresponse()
        body = r.read()
        conn.close()
        return r, body

    def test_each_browser_gets_the_copy_it_accepts(self):
        cases = [  # path, Accept-Encoding, the coding sent (None: the file itself)
            ("/reefbite.wasm", "gzip, deflate, br, zstd", "br"),
            ("/reefbite.wasm", "gzip, deflate", "gzip"),
            ("/reefbite.wasm", "br;q=0, gzip", "gzip"),
            ("/reefbite.wasm", "BR", "br"),
            ("/reefbite.wasm", None, None),
            ("/reefbite.wasm", "identity", None),
            ("/reefbite.js", "br, gzip", "gzip"),
            ("/", "gzip", "gzip"),
            ("/index.html?verbose", "br", "br"),
            ("/stale.js", "br, gzip", None),  # its copies are older than the file
        ]
        for path, accept, coding in cases:
            with self.subTest(path=path, accept=accept):
                r, body = self.get(path, accept)
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Content-Encoding"), coding)
                self.assertEqual(int(r.getheader("Content-Length")), len(body))
                self.assertIn("Accept-Encoding", r.getheader("Vary") or "")
                name = path.split("?")[0].lstrip("/") or "index.html"
                if coding is None:
                    self.assertEqual(body, self.files[name])
                else:
                    self.assertTrue(body.startswith({"br": b"BR", "gzip": b"GZ"}[coding]), body[:8])

    def test_types_and_missing_files(self):
        cases = [("/reefbite.wasm", 200, "application/wasm"), ("/reefbite.js", 200, "text/javascript"),
                 ("/", 200, "text/html; charset=utf-8"), ("/nothing.js", 404, None),
                 ("/reefbite.wasm.br", 200, None)]
        for path, status, kind in cases:
            with self.subTest(path=path):
                r, _ = self.get(path, "gzip")
                self.assertEqual(r.status, status)
                if kind:
                    self.assertEqual(r.getheader("Content-Type"), kind)

    def test_an_unchanged_file_is_not_sent_again(self):
        r, body = self.get("/reefbite.wasm", "br")
        stamp = r.getheader("Last-Modified")
        self.assertTrue(stamp)
        self.assertEqual(r.getheader("Cache-Control"), "no-cache")
        cases = [(stamp, 304), ("Thu, 01 Jan 1970 00:00:00 GMT", 200), ("not a date", 200)]
        for since, status in cases:
            with self.subTest(since=since):
                conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
                conn.request("GET", "/reefbite.wasm", headers={"Accept-Encoding": "br", "If-Modified-Since": since})
                r = conn.getresponse()
                body = r.read()
                conn.close()
                self.assertEqual(r.status, status)
                self.assertEqual(len(body), 0 if status == 304 else int(r.getheader("Content-Length")))

    def test_refuses_a_bad_host_and_a_missing_page(self):
        cases = [(["--host", "phone.local"], "is not an IPv4 or IPv6 address"),
                 (["--port", "70000"], "is not a port number"),
                 ([tempfile.gettempdir() + "/reefbite-no-such-folder"], "has no index.html")]
        for args, message in cases:
            with self.subTest(args=args):
                done = subprocess.run([sys.executable, os.path.join(HERE, "serve.py"), *args],
                                      capture_output=True, text=True, timeout=20)
                self.assertEqual(done.returncode, 2)
                self.assertIn(message, done.stderr)


if __name__ == "__main__":
    unittest.main()
