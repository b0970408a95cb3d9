#!/usr/bin/env python3
"""The browser starts whatever descriptors the test process holds: 3 and 4
free, taken by other files, or taken by the very pipes the browser is given
(in either order)."""

import os
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import browser_test  # noqa: E402


def opens(label):
    with tempfile.TemporaryDirectory(prefix="pizza-fds-") as profile:
        browser = browser_test.Browser(profile, 320, 240)
        try:
            browser.open_tab()
            ok = browser.evaluate("6 * 7") == 42
        finally:
            browser.close()
    print(f"{'ok  ' if ok else 'FAIL'} the browser answers with {label}")
    return ok


def main():
    results = []
    # Whatever this process was started with, free 3 and 4 first.
    for fd in (3, 4):
        try:
            os.close(fd)
        except OSError:
            pass
    results.append(opens("descriptors 3 and 4 free"))
    # Files at 3 and 4: the pipes land above them.
    held = [os.open(os.devnull, os.O_RDONLY) for _ in range(2)]
    results.append(opens("descriptors 3 and 4 taken"))
    for fd in held:
        os.close(fd)
    # Only 4 free: the first pipe lands at 3 and 4, the second above; the
    # pipes' ends cross over the numbers the browser reads.
    held = os.open(os.devnull, os.O_RDONLY)
    results.append(opens("descriptor 3 taken, 4 free"))
    os.close(held)
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
