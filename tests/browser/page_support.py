# SPDX-License-Identifier: GPL-2.0-or-later
"""What the browser tests share: the page in a headless browser (the engine
that RINGTEST_ENGINE names, see engines.py), the native headless shots to
compare it with, and the page's canvases and links.

A script starts with `RINGVIEW, RINGDRIFT, WEB_DIR = page_support.arguments()`,
which exits 77 when the engine, Selenium or the browser build is missing."""

import base64
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

try:
    import engines
    import local_chromium
    from selenium.common.exceptions import NoSuchElementException, StaleElementReferenceException
    from selenium.webdriver.common.by import By
except ImportError:
    print('SKIP: python3-selenium is not installed')
    sys.exit(77)

CLOCK = '07:30:15.25'
BINARIES = {}
failures = []


def arguments():
    """RINGVIEW RINGDRIFT WEB_DIR from the command line, after checking the tools."""
    ringview, ringdrift, web_dir = sys.argv[1:4]
    BINARIES.update(ringview=ringview, ringdrift=ringdrift)
    reason = engines.missing()
    if reason:
        print(f'SKIP: {reason}')
        sys.exit(77)
    for page in ('ringview.js', 'ringdrift.js', 'ringview.wasm', 'ringdrift.wasm', 'ringview.html',
                 'ringdrift.html'):
        if not os.path.exists(os.path.join(web_dir, page)):
            print(f'SKIP: {web_dir} has no {page} (make web builds it)')
            sys.exit(77)
    return ringview, ringdrift, web_dir


def fail(text):
    print('FAILED: ' + text)
    failures.append(text)


def png_rgba(data):
    """The pixels of an 8-bit indexed PNG file's bytes as RGBA bytes, and its size."""
    pos, idat, palette = 8, b'', b''
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], 'big')
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height = int.from_bytes(body[0:4], 'big'), int.from_bytes(body[4:8], 'big')
            assert body[8] == 8 and body[9] == 3, 'an 8-bit indexed PNG'
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(width)
    for y in range(height):
        filt, line = raw[y * (width + 1)], bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        for x in range(width):
            a = line[x - 1] if x > 0 else 0
            b = previous[x]
            c = previous[x - 1] if x > 0 else 0
            if filt == 1:
                line[x] = (line[x] + a) & 255
            elif filt == 2:
                line[x] = (line[x] + b) & 255
            elif filt == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    rgba = bytearray()
    for line in rows:
        for index in line:
            rgba += palette[3 * index:3 * index + 3] + b'\xff'
    return width, height, bytes(rgba)


def headless_shot(program, keys, clock, aspect=False):
    """The bytes of the headless shot after `keys` (with --shot-aspect: at the 4:3 shape)."""
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, 'shot.png')
        subprocess.run([BINARIES[program], '--display=headless', f'--clock={clock}', f'--keys={keys}{{shot:{shot}}}'] +
                       (['--shot-aspect'] if aspect else []), check=True, stdout=subprocess.DEVNULL, timeout=60)
        return open(shot, 'rb').read()


def headless_screen(program, keys, clock):
    """The headless shot's pixels."""
    return png_rgba(headless_shot(program, keys, clock))


# The canvas as the script ends, taken in the page itself at that moment
# (ringdrift goes on drifting a second later).
CAPTURE = '''
window.addEventListener('ringscriptplayed', () => {
  const c = document.getElementById('screen');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
  window.ringTestShot = [c.width, c.height, btoa(s)];
});
'''

CANVAS_NOW = '''
const c = document.getElementById('screen');
const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
let s = '';
for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
return [c.width, c.height, btoa(s)];
'''


def decoded(shot):
    return shot[0], shot[1], base64.b64decode(shot[2])


def difference(got, want):
    if got[:2] != want[:2]:
        return f'canvas {got[0]}x{got[1]}, shot {want[0]}x{want[1]}'
    width = got[0]
    wrong = [i // 4 for i in range(0, len(want[2]), 4) if got[2][i:i + 4] != want[2][i:i + 4]]
    if wrong:
        return f'{len(wrong)} pixels differ, the first at ({wrong[0] % width}, {wrong[0] // width})'
    return None


def wait_until(condition, seconds=20):
    """The first true value of `condition()` within `seconds`, or None; an
    element not there yet, or gone with the page it was in, is not yet true."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            value = condition()
        except (NoSuchElementException, StaleElementReferenceException):
            value = None
        if value:
            return value
        time.sleep(0.05)
    return None


def serve(directory, no_store=False):
    """The pages of `directory` on 127.0.0.1, each with the capture and the error log (see local_chromium.serve)."""
    return local_chromium.serve(directory, inject=CAPTURE + engines.ERROR_LOG + engines.ADDED_SCRIPTS, no_store=no_store)


class Browser:
    """The engine under test with a fresh profile; downloads go to `downloads`."""

    def __init__(self, downloads=None):
        self.engine = engines.start(downloads)
        self.driver = self.engine.driver
        self.driver.engine = self.engine  # for the helpers that are handed the driver

    def open(self, url):
        """Opens `url` (from `serve`); the canvas as its key script ended, once it has."""
        self.driver.get(url)
        return wait_until(lambda: self.driver.execute_script('return window.ringTestShot || null'))

    def console_errors(self):
        return self.engine.console_errors()

    def close(self):
        self.engine.quit()


def needs_devtools(browser, what):
    """Whether the engine has Chromium's DevTools protocol, which `what` needs; if not, it is left out."""
    if not browser.engine.devtools:
        engines.leave_out(what, "it needs Chromium's DevTools protocol")
    return browser.engine.devtools


def page_url(base, program, keys=None, clock=None, raw=None):
    query = raw if raw is not None else urllib.parse.urlencode(
        {k: v for k, v in (('clock', clock), ('keys', keys)) if v is not None}, quote_via=urllib.parse.quote)
    return f'{base}/{program}.html' + (f'?{query}' if query else '')


def copy_link(browser):
    browser.driver.find_element(By.ID, 'copy-link').click()
    link = wait_until(lambda: browser.driver.find_element(By.ID, 'link').get_attribute('value'), 5)
    return link or ''


def link_keys(link):
    return urllib.parse.parse_qs(urllib.parse.urlparse(link).query).get('keys', [''])[0]
