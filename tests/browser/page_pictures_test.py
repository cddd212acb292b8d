#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser build's renderer draws every picture of tests/picture_digests.cpp
in a headless browser exactly as the native one: the same digest of every
screen, as web_pictures.sh checks it under Node.js.

Usage: page_pictures_test.py NATIVE_PICTURE_DIGESTS WEB_DIR

Exits 77 when the engine (engines.py), Selenium or the browser build's
picture_digests.js is missing."""

import os
import shutil
import subprocess
import sys
import tempfile

try:
    import engines
    import local_chromium
    from page_support import wait_until
except ImportError:
    print('SKIP: python3-selenium is not installed')
    sys.exit(77)

# The digests program's lines gathered as it prints them; its end, or what it threw.
RUNNER = '''<!doctype html>
<html><head><meta charset="utf-8"><title>picture digests</title>
<script>
var ringDigests = {lines: [], done: false, error: null};
var Module = {print: (line) => ringDigests.lines.push(line), printErr: () => {},
              postRun: [() => { ringDigests.done = true; }],
              onAbort: (what) => { ringDigests.error = String(what); }};
addEventListener('error', (e) => { ringDigests.error = e.message; });
</script>
<script src="picture_digests.js"></script>
</head><body></body></html>
'''


def main():
    native, web_dir = sys.argv[1:3]
    reason = engines.missing()
    if reason:
        print(f'SKIP: {reason}')
        return 77
    if not os.path.exists(os.path.join(web_dir, 'picture_digests.js')):
        print(f'SKIP: {web_dir} has no picture_digests.js (make web builds it)')
        return 77
    expected = subprocess.run([native], check=True, capture_output=True, text=True, timeout=120).stdout.splitlines()
    folder = tempfile.mkdtemp()
    server = browser = None
    try:
        for name in ('picture_digests.js', 'picture_digests.wasm'):
            shutil.copy(os.path.join(web_dir, name), folder)
        with open(os.path.join(folder, 'index.html'), 'w') as f:
            f.write(RUNNER)
        server, base = local_chromium.serve(folder)
        browser = engines.start()
        browser.driver.get(base + '/index.html')
        result = wait_until(lambda: (lambda r: (r['done'] or r['error']) and r)(
            browser.driver.execute_script('return ringDigests')), 120)
    finally:
        if browser:
            browser.quit()
        if server:
            server.shutdown()
        shutil.rmtree(folder, ignore_errors=True)
    if not result or result['error']:
        print(f'FAILED: the digests did not finish in {engines.ENGINE}: {result and result["error"]}')
        return 1
    differ = [(want, got) for want, got in zip(expected, result['lines']) if want != got]
    if differ or len(expected) != len(result['lines']):
        print(f'FAILED: {engines.ENGINE} draws other pictures ({len(result["lines"])} lines, {len(expected)} '
              f'native):')
        for want, got in differ[:20]:
            print(f'  native  {want}\n  browser {got}')
        return 1
    print(f'{len(expected)} pictures alike in {engines.ENGINE}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
