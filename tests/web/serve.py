#!/usr/bin/env python3
"""Serves the web build (scripts/web --serve).

  serve.py [--port N] [--host ADDRESS] [--tests] DIR

Binds 127.0.0.1 unless --host says otherwise (a tablet on the same network
needs the machine's own address there). The page needs no special headers:
it starts no threads. With --tests the session scripts of tests/ are served
under /tests/ too, for ?script=tests/e2e/NAME.txt.
"""

import argparse
import functools
import http.server
import pathlib
import urllib.parse

ROOT = pathlib.Path(__file__).resolve().parents[2]


class WebHandler(http.server.SimpleHTTPRequestHandler):
    """DIR at /, and tests/ at /tests/ when asked for; nothing outside them."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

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
