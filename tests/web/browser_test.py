#!/usr/bin/env python3
"""Plays session scripts in the web build inside headless Chromium.

Serves build/web/ (and the session scripts of tests/) from a loopback server,
opens the page with ?script=FILE&seed=N in one browser profile, waits for the
title "done STATUS", and checks the status. Loads share the profile, so a later
load finds what an earlier one stored (IndexedDB). Chromium is driven through
its DevTools protocol over a pipe: nothing but the standard library.

  browser_test.py [--web DIR] [--shots DIR] [--expect-status N] SCRIPT...

Each SCRIPT runs in order; a first line "# settings: FILE" passes that
override, as the desktop tests do. Exit status 0 when every load ended with
the expected status (default 0).
"""

import argparse
import base64
import fcntl
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import serve  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]


class Browser:
    """Headless Chromium spoken to over --remote-debugging-pipe (fds 3 and 4)."""

    def __init__(self, profile, width=1280, height=720):
        self.width, self.height = width, height
        exe = shutil.which("chromium") or shutil.which("chromium-browser")
        if not exe:
            raise SystemExit("browser_test: chromium is not installed (scripts/web installs it)")
        to_chrome_r, self._to_chrome = os.pipe()
        self._from_chrome, from_chrome_w = os.pipe()
        args = [exe, "--headless=new", "--remote-debugging-pipe", f"--user-data-dir={profile}",
                "--no-sandbox", "--no-first-run", "--no-default-browser-check", "--disable-gpu-sandbox",
                # Software WebGL: there is no GPU here.
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                f"--window-size={width},{height}", "--mute-audio", "about:blank"]

        def child_fds():
            # The pipes may already sit at 3 or 4, even crosswise: move both
            # above them first, then into place. dup2 onto the same number
            # would keep the close-on-exec flag of os.pipe and the browser
            # would start without its pipe.
            high = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (to_chrome_r, from_chrome_w)]
            for target, fd in zip((3, 4), high):
                os.dup2(fd, target, inheritable=True)
                os.close(fd)

        self.proc = subprocess.Popen(args, preexec_fn=child_fds, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, close_fds=False)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self._buffer = b""
        self._next = 0
        self.session = None
        self.console = []  # the page's console lines, for a failure's report
        self.errors = []  # exceptions the page threw

    def _send(self, method, params=None, session=True):
        self._next += 1
        msg = {"id": self._next, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        os.write(self._to_chrome, json.dumps(msg).encode() + b"\0")
        return self._next

    def _read(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_chrome, 1 << 16)
            if not chunk:
                raise RuntimeError("the browser went away")
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(raw)

    def call(self, method, params=None, session=True):
        want = self._send(method, params, session)
        while True:
            msg = self._read()
            if msg.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(x.get("value", x.get("description", "")))
                                             for x in msg["params"].get("args", [])))
            elif msg.get("method") == "Runtime.exceptionThrown":
                text = str(msg["params"]["exceptionDetails"].get("exception", {}).get("description"))
                self.console.append(text)
                self.errors.append(text)
            if msg.get("id") == want:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})

    def open_tab(self):
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": self.width, "height": self.height, "deviceScaleFactor": 1, "mobile": False})

    def evaluate(self, expression, await_promise=False):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                           "awaitPromise": await_promise})
        return r.get("result", {}).get("value")

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def settings_of(script):
    first = script.read_text().splitlines()[:1]
    if first and first[0].startswith("# settings: "):
        return first[0][len("# settings: "):].strip()
    return None


def wait_for(browser, expression, timeout):
    started = time.monotonic()
    while time.monotonic() - started < timeout:
        value = browser.evaluate(expression)
        if value:
            return value
        time.sleep(0.1)
    raise SystemExit(f"browser_test: no answer to {expression} within {timeout} s")


def play(browser, url, timeout):
    """Loads the page at url and waits for its title "done STATUS"."""
    started = time.monotonic()
    browser.call("Page.navigate", {"url": url})
    title = ""
    while time.monotonic() - started < timeout:
        title = browser.evaluate("document.title") or ""
        if title.startswith("done "):
            break
        time.sleep(0.25)
    return title, time.monotonic() - started


# What an installed page's manifest must say (a home-screen app: its own
# window, held landscape, in the game's colours, with icons a launcher can use).
MANIFEST_FIELDS = [
    ("name", lambda v: bool(v)),
    ("short_name", lambda v: bool(v) and len(v) <= 12),
    ("start_url", lambda v: bool(v)),
    ("display", lambda v: v in ("standalone", "fullscreen")),
    ("orientation", lambda v: v == "landscape"),
    ("theme_color", lambda v: isinstance(v, str) and v.startswith("#")),
    ("background_color", lambda v: isinstance(v, str) and v.startswith("#")),
]


def manifest_problems(manifest, icon_sizes):
    problems = [f"{k} is {manifest.get(k)!r}" for k, ok in MANIFEST_FIELDS if not ok(manifest.get(k))]
    for want in ("192x192", "512x512"):
        if want not in icon_sizes:
            problems.append(f"no {want} PNG icon the page can load")
    return problems


def offline(web, script, seed, size, timeout):
    """Plays SCRIPT on a first visit, checks the manifest and the offline
    copy, then stops the server, switches the browser's network off and plays
    SCRIPT again: the page must start from its service worker alone."""
    server = serve.make_server(web, port=0, tests=True, quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    script = script.resolve()
    rel = script.relative_to(ROOT / "tests")
    query = {"script": f"tests/{rel.as_posix()}", "seed": seed}
    settings = settings_of(script)
    if settings:
        query["settings"] = f"tests/{(rel.parent / settings).as_posix()}"
    url = base + "index.html?" + urllib.parse.urlencode(query)
    width, height = size
    failures = 0

    def report(ok, text, detail=()):
        nonlocal failures
        failures += not ok
        print(f"{'ok  ' if ok else 'FAIL'} {text}")
        if not ok and detail:
            print("\n".join(detail))

    with tempfile.TemporaryDirectory(prefix="pizza-browser-") as profile:
        browser = Browser(profile, width, height)
        try:
            browser.open_tab()
            browser.call("Network.enable")
            title, took = play(browser, url, timeout)
            report(title == "done 0", f"{rel} online, first visit: {title or 'no title'} ({took:.1f} s)",
                   browser.console[-15:])
            sizes = browser.evaluate(
                "(() => { const all = performance.getEntriesByType('navigation')"
                ".concat(performance.getEntriesByType('resource'));"
                " return [all.reduce((n, e) => n + e.transferSize, 0), all.reduce((n, e) => n + e.decodedBodySize, 0)]; })()")
            print(f"     the first visit transferred {sizes[0] / 1e6:.2f} MB for {sizes[1] / 1e6:.2f} MB of files")

            manifest = browser.call("Page.getAppManifest")
            fields = json.loads(manifest.get("data") or "{}")
            icons = browser.evaluate(
                "Promise.all(" + json.dumps(fields.get("icons", [])) + ".filter(i => i.type === 'image/png')"
                ".map(i => new Promise(done => { const im = new Image();"
                " im.onload = () => done(im.naturalWidth + 'x' + im.naturalHeight === i.sizes ? i.sizes : 'bad ' + i.src);"
                " im.onerror = () => done('missing ' + i.src); im.src = new URL(i.src, " + json.dumps(manifest.get("url", base)) + "); })))",
                await_promise=True) or []
            problems = manifest_problems(fields, icons) + [e.get("message", "") for e in manifest.get("errors", [])]
            report(not problems, f"the manifest ({manifest.get('url') or 'none'}) makes an installable app",
                   problems)

            # The service worker has the page's files once it is active.
            browser.evaluate("navigator.serviceWorker.ready.then(() => true)", await_promise=True)
            controlled = browser.evaluate("navigator.serviceWorker.controller !== null")
            # The first visit fetched its session files before the worker took
            # the page over; fetched again now, the worker keeps its copies (as
            # for any file of the server the page fetched while online).
            staged = browser.evaluate(
                "Promise.all(" + json.dumps([query["script"]] + ([query["settings"]] if settings else [])) +
                ".map(f => fetch(f, {cache: 'no-store'}).then(r => r.status)))", await_promise=True)
            time.sleep(0.5)  # the worker stores its copies after answering
            cached = browser.evaluate(
                "caches.keys().then(names => Promise.all(names.map("
                "n => caches.open(n).then(c => c.keys()).then(k => n + ': ' + k.length))))", await_promise=True)
            installable = browser.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
            report(bool(cached) and controlled and not installable,
                   f"the offline copy: {', '.join(cached or ['none'])}; page controlled: {controlled}; "
                   f"session files fetched through it: {staged}",
                   [str(e) for e in installable])

            # Offline for real: no server, and the browser's network switched off.
            server.shutdown()
            server.server_close()
            browser.call("Network.emulateNetworkConditions",
                         {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            browser.console.clear()
            title, took = play(browser, url, timeout)
            online = browser.evaluate("navigator.onLine")
            report(title == "done 0" and online is False,
                   f"{rel} offline, second visit: {title or 'no title'} (navigator.onLine {online}, {took:.1f} s)",
                   browser.console[-15:])
        finally:
            browser.close()
    return failures


def measure(base, timeout):
    """The first frame of a fresh profile (nothing stored, no drawn art kept),
    then the menu's frame work and the spacing of its frames (what the browser
    gives, its own drawing included), median of frames 120-600."""
    with tempfile.TemporaryDirectory(prefix="pizza-browser-") as profile:
        browser = Browser(profile)
        try:
            browser.open_tab()
            browser.call("Page.navigate", {"url": base + "index.html"})
            first = wait_for(browser, "Module.pizzaFirstFrameMs", timeout)
            print(f"first frame: {first:.0f} ms after the page began to load")
            browser.call("Page.navigate", {"url": base + "index.html?scene=SelectionScene&fixed-dt=" + str(1 / 60)})
            frames = wait_for(browser, "Module.pizzaFrameMs && Module.pizzaFrameMs.length >= 600 && "
                                       "Module.pizzaFrameMs.slice(120, 600)", timeout)
            starts = browser.evaluate("Module.pizzaFrameStarts.slice(120, 601)")
            gaps = sorted(b - a for a, b in zip(starts, starts[1:]))
            frames.sort()
            print(f"menu frame work: median {frames[len(frames) // 2]:.2f} ms, 90th percentile "
                  f"{frames[len(frames) * 9 // 10]:.2f} ms over {len(frames)} frames; "
                  f"frame spacing: median {gaps[len(gaps) // 2]:.1f} ms")
        finally:
            browser.close()
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scripts", nargs="*", type=pathlib.Path)
    ap.add_argument("--web", type=pathlib.Path, default=ROOT / "build" / "web")
    ap.add_argument("--shots", type=pathlib.Path, help="save a screenshot of the page after each load here")
    ap.add_argument("--traces", type=pathlib.Path, help="save the trace of each load here (SCRIPT.trace)")
    ap.add_argument("--seed", default="1")
    ap.add_argument("--define", action="append", default=[], metavar="NAME=VALUE",
                    help="what ${NAME} stands for in the scripts (repeatable)")
    ap.add_argument("--size", default="960x540",
                    help="the page's size in pixels; software WebGL draws a smaller page sooner (--measure: 1280x720)")
    ap.add_argument("--timeout", type=float, default=300, help="real seconds a load may take")
    ap.add_argument("--offline", type=pathlib.Path, metavar="SCRIPT",
                    help="also play SCRIPT online, then again with no network (the service worker's copy)")
    ap.add_argument("--measure", action="store_true",
                    help="print the time to the first frame and the menu's frame time instead (no SCRIPT)")
    a = ap.parse_args()
    if not (a.web / "index.html").exists():
        raise SystemExit(f"browser_test: no page in {a.web}: run scripts/web first")

    server = serve.make_server(a.web, port=0, tests=True, quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"

    if a.measure:
        return measure(base, a.timeout)
    width, height = (int(n) for n in a.size.split("x"))
    failures = 0
    checks = len(a.scripts)
    with tempfile.TemporaryDirectory(prefix="pizza-browser-") as profile:
        browser = Browser(profile, width, height)
        try:
            browser.open_tab()
            for script in a.scripts:
                script = script.resolve()
                rel = script.relative_to(ROOT / "tests")
                query = {"script": f"tests/{rel.as_posix()}", "seed": a.seed}
                settings = settings_of(script)
                if settings:
                    query["settings"] = f"tests/{(rel.parent / settings).as_posix()}"
                pairs = list(query.items()) + [("define", d) for d in a.define]
                url = base + "index.html?" + urllib.parse.urlencode(pairs)
                started = time.monotonic()
                browser.call("Page.navigate", {"url": url})
                title = ""
                while time.monotonic() - started < a.timeout:
                    title = browser.evaluate("document.title") or ""
                    if title.startswith("done "):
                        break
                    time.sleep(0.25)
                took = time.monotonic() - started
                trace = browser.evaluate("document.getElementById('trace').textContent") or ""
                if a.shots:
                    a.shots.mkdir(parents=True, exist_ok=True)
                    shot = browser.call("Page.captureScreenshot", {"format": "png"})["data"]
                    (a.shots / (script.stem + ".png")).write_bytes(base64.b64decode(shot))
                if a.traces:
                    a.traces.mkdir(parents=True, exist_ok=True)
                    (a.traces / (script.stem + ".trace")).write_text(trace)
                ok = title == "done 0"
                failures += not ok
                lines = trace.count("\n")
                print(f"{'ok  ' if ok else 'FAIL'} {rel} in the browser: {title or 'no title'} "
                      f"({lines} trace lines, {took:.1f} s)")
                if not ok:
                    print("\n".join(trace.splitlines()[-15:] + browser.console[-15:]))
                browser.console.clear()
            # A real touch on the page that played last: it starts the sound,
            # whose callbacks must run without an error.
            browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
            browser.errors.clear()
            browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": 8, "y": 8}]})
            browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            time.sleep(1.5)
            state = browser.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
            ok = not browser.errors
            failures += not ok
            print(f"{'ok  ' if ok else 'FAIL'} a touch starts the sound: audio {state}, "
                  f"{len(browser.errors)} page errors")
            if not ok:
                print("\n".join(browser.errors[-5:]))
            checks = len(a.scripts) + 1
        finally:
            browser.close()
            server.shutdown()
    if a.offline:
        failures += offline(a.web, a.offline, a.seed, (width, height), a.timeout)
        checks += 4
    print(f"{checks - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
