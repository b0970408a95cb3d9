#!/usr/bin/env python3
"""Serves the web build (scripts/web --serve).

  serve.py [--port N] [--host ADDRESS] [--tests] DIR

Binds 127.0.0.1 unless --host says otherwise (a tablet on the same network
needs the machine's own address there; browsers keep the offline copy, a
service worker, only for https or 127.0.0.1). The page needs no special
headers: it starts no threads. Files go gzip-compressed to a browser that
accepts it (the content package and the program shrink to about a third). With --tests the session scripts of tests/ are served
under /tests/ too, for ?script=tests/e2e/NAME.txt.
"""

import argparse
import functools
import gzip
import http.server
import io
import pathlib
import threading
import urllib.parse

ROOT = pathlib.Path(__file__).resolve().parents[2]


class WebHandler(http.server.SimpleHTTPRequestHandler):
    """DIR at /, and tests/ at /tests/ when asked for; nothing outside them."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml"}
    # PNG is compressed already; everything else of the page shrinks.
    compressible = {".html", ".js", ".wasm", ".data", ".webmanifest", ".svg", ".json", ".txt"}
    # path -> (size, mtime, gzip bytes): each file is compressed once per change.
    _gzipped = {}
    _gzip_lock = threading.Lock()

    def __init__(self, *args, web, tests=False, quiet=False, **kwargs):
        self.web = pathlib.Path(web).resolve()
        self.tests = tests
        self.quiet = quiet
        super().__init__(*args, directory=str(self.web), **kwargs)

    def translate_path(self, path):
        p = urllib.parse.unquote(urllib.parse.urlparse(path).path)
        base, rest = self.web, p.lstrip("/")
        if self.tests and p.startswith("/tests/"):
            base, rest = (ROOT / "tests").resolve(), p[len("/tests/"):]
        target = (base / rest).resolve()
        if target != base and base not in target.parents:
            return str(base / "__outside__")
        return str(target)

    def send_head(self):
        path = pathlib.Path(self.translate_path(self.path))
        if path.is_dir() and urllib.parse.urlparse(self.path).path.endswith("/"):
            path = path / "index.html"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or path.suffix not in self.compressible or not path.is_file():
            return super().send_head()
        body = self._gzip(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(int(path.stat().st_mtime)))
        self.end_headers()
        return io.BytesIO(body)

    def _gzip(self, path):
        st = path.stat()
        key = str(path)
        with self._gzip_lock:
            hit = self._gzipped.get(key)
            if hit and hit[0] == st.st_size and hit[1] == st.st_mtime_ns:
                return hit[2]
        # mtime=0: the same file gives the same bytes.
        body = gzip.compress(path.read_bytes(), compresslevel=6, mtime=0)
        with self._gzip_lock:
            self._gzipped[key] = (st.st_size, st.st_mtime_ns, body)
        return body

    def end_headers(self):
        # A rebuilt page must not meet an old pizza.wasm from the cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def make_server(web, host="127.0.0.1", port=0, tests=False, quiet=False):
    handler = functools.partial(WebHandler, web=web, tests=tests, quiet=quiet)
    return http.server.ThreadingHTTPServer((host, port), handler)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("dir", type=pathlib.Path)
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--tests", action="store_true")
    a = ap.parse_args()
    server = make_server(a.dir, a.host, a.port, a.tests)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
