#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser pages in headless Chromium, against the native headless runs.

Usage: page_test.py RINGVIEW RINGDRIFT WEB_DIR

Serves WEB_DIR on 127.0.0.1 and checks, pixel for pixel, that each page's
canvas shows the native headless shot after the same keys and clock; that
keys typed as real input events reach the program; that "Copy link"
reproduces the screen in a new page; that "Save PNG" saves the screen; that
the canvas keeps 4:3 with pixelated scaling as the window is resized; that no
page logs a console error; and that malformed parameters get their messages.
Exits 77 when Chromium, its driver or Selenium is missing.
"""

import base64
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

try:
    from local_chromium import CHROMEDRIVER, serve, start_chromium
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError:
    print('SKIP: python3-selenium is not installed')
    sys.exit(77)

RINGVIEW, RINGDRIFT, WEB_DIR = sys.argv[1:4]
BINARIES = {'ringview': RINGVIEW, 'ringdrift': RINGDRIFT}
for needed in (CHROMEDRIVER, shutil.which('chromium')):
    if not needed or not os.path.exists(needed):
        print('SKIP: chromium or chromium-driver is not installed')
        sys.exit(77)
for page in ('ringview.js', 'ringdrift.js', 'ringview.wasm', 'ringdrift.wasm', 'ringview.html', 'ringdrift.html'):
    if not os.path.exists(os.path.join(WEB_DIR, page)):
        print(f'SKIP: {WEB_DIR} has no {page} (make web builds it)')
        sys.exit(77)

CLOCK = '07:30:15.25'

# (program, keys): both modes, the formulas, the cube limits of both modes,
# the real path (cut off at zoom 100000), palettes at a fixed clock, the
# step keys, and ringdrift's drift, presets and arrows.
SCREENS = [
    ('ringview', ''),
    ('ringview', 'v-h{Enter}7{Enter}'),
    ('ringview', 'h{Enter}14{Enter}'),
    ('ringview', 'h{Enter}15{Enter}'),
    ('ringview', '-h{Enter}15{Enter}'),
    ('ringview', '-h{Enter}16{Enter}'),
    ('ringview', 'vh{Enter}7{Enter}'),
    ('ringview', 'vh{Enter}8{Enter}'),
    ('ringview', 'v-h{Enter}8{Enter}'),
    ('ringview', '{Enter}321{Enter}'),
    ('ringview', '-{Enter}321{Enter}'),
    ('ringview', '{Enter}100000{Enter}'),
    ('ringview', 'v{Enter}5000{Enter}'),
    ('ringview', 'vh{Enter}3000{Enter}'),
    ('ringview', 'p'),
    ('ringview', 'vp'),
    ('ringview', 's{Up}{Up}ss{Up}{Down}'),
    ('ringview', 'a{wait:5}'),
    ('ringdrift', ''),
    ('ringdrift', '{wait:3}'),
    ('ringdrift', '5'),
    ('ringdrift', 'v7'),
    ('ringdrift', 'h{Up}{Up}'),
    ('ringdrift', 'vh{Down}-'),
    ('ringdrift', 'p{wait:2}'),
    ('ringdrift', 'vp9'),
    ('ringdrift', 'v{wait:4}'),
    ('ringdrift', '9'),
    ('ringdrift', 'h9'),
    ('ringdrift', 'vh8'),
    ('ringdrift', '-h{Up}{Up}{Up}{Up}'),
    ('ringdrift', 'v-h{Up}{Up}{Up}{Up}'),
]

failures = []


def fail(text):
    print('FAILED: ' + text)
    failures.append(text)


def png_chunks(path):
    """The chunks of a PNG file as (type, data), in order."""
    data = open(path, 'rb').read()
    pos, chunks = 8, []
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], 'big')
        chunks.append((data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]))
        pos += 12 + length
    return chunks


def png_rgba(path):
    """The pixels of an 8-bit indexed PNG as RGBA bytes, and its size."""
    data = open(path, 'rb').read()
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


def headless_screen(program, keys, clock, chunks=None):
    """The headless shot's pixels; its chunks' types and data go to `chunks`."""
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, 'shot.png')
        subprocess.run([BINARIES[program], '--display=headless', f'--clock={clock}', f'--keys={keys}{{shot:{shot}}}'],
                       check=True, stdout=subprocess.DEVNULL, timeout=60)
        if chunks is not None:
            chunks.extend(png_chunks(shot))
        return png_rgba(shot)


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
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return None


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp()
        self.driver = start_chromium(self.profile, console_log=True)
        self.capturing = set()  # the tabs with the capture installed

    def open(self, url):
        if self.driver.current_window_handle not in self.capturing:
            self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': CAPTURE})
            self.capturing.add(self.driver.current_window_handle)
        self.driver.get(url)
        return wait_until(lambda: self.driver.execute_script('return window.ringTestShot || null'))

    def console_errors(self):
        return [e['message'] for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


def page_url(base, program, keys=None, clock=None, raw=None):
    query = raw if raw is not None else urllib.parse.urlencode(
        {k: v for k, v in (('clock', clock), ('keys', keys)) if v is not None}, quote_via=urllib.parse.quote)
    return f'{base}/{program}.html' + (f'?{query}' if query else '')


def check_screens(browser, base):
    for program, keys in SCREENS:
        shot = browser.open(page_url(base, program, keys, CLOCK))
        if not shot:
            fail(f'{program} keys={keys!r}: the script never finished playing')
            continue
        problem = difference(decoded(shot), headless_screen(program, keys, CLOCK))
        if problem:
            fail(f'{program} keys={keys!r}: {problem}')
        for error in browser.console_errors():
            fail(f'{program} keys={keys!r}: console error {error}')


def copy_link(browser):
    browser.driver.find_element(By.ID, 'copy-link').click()
    link = wait_until(lambda: browser.driver.find_element(By.ID, 'link').get_attribute('value'), 5)
    return link or ''


def link_keys(link):
    return urllib.parse.parse_qs(urllib.parse.urlparse(link).query).get('keys', [''])[0]


def check_typed_keys(browser, base):
    """ringview: real key events, then Copy link in a new page, then Q."""
    driver = browser.driver
    if not browser.open(page_url(base, 'ringview', clock=CLOCK)):
        fail('ringview without keys never started')
        return
    canvas = driver.find_element(By.ID, 'screen')
    ActionChains(driver).click(canvas).send_keys('v-h', Keys.ENTER, '7', Keys.ENTER, Keys.ARROW_UP).perform()
    want = headless_screen('ringview', 'v-h{Enter}7{Enter}{Up}', CLOCK)
    if not wait_until(lambda: difference(decoded(driver.execute_script(CANVAS_NOW)), want) is None):
        fail('typed keys in ringview: ' + str(difference(decoded(driver.execute_script(CANVAS_NOW)), want)))
    link = copy_link(browser)
    keys = link_keys(link)
    if re.sub(r'\{wait:\d+\}', '', keys) != 'v-h{Enter}7{Enter}{Up}':
        fail(f'Copy link in ringview gave keys {keys!r}')
    if f'clock={urllib.parse.quote(CLOCK)}' not in link and f'clock={CLOCK}' not in link:
        fail(f'Copy link in ringview has not the start clock: {link}')
    # Upper case: Q ends the program, and the page says so.
    ActionChains(driver).click(canvas).send_keys('Q').perform()
    if not wait_until(lambda: driver.find_element(By.ID, 'screen').get_attribute('data-ended') == '0', 10):
        fail('Q did not end ringview')
    elif 'has ended' not in driver.find_element(By.ID, 'ended-text').text:
        fail('the end of ringview is not shown')
    driver.switch_to.new_window('tab')
    shot = browser.open(link)
    if not shot or difference(decoded(shot), want):
        fail(f'Copy link {link} does not reproduce the screen: {shot and difference(decoded(shot), want)}')
    for error in browser.console_errors():
        fail(f'typed keys: console error {error}')


def check_drift_link(browser, base):
    """ringdrift: typed keys and the closing waits between them in the link."""
    driver = browser.driver
    if not browser.open(page_url(base, 'ringdrift', clock=CLOCK)):
        fail('ringdrift without keys never started')
        return
    canvas = driver.find_element(By.ID, 'screen')
    ActionChains(driver).click(canvas).send_keys('h').perform()
    time.sleep(1.5)  # a closing wait runs out
    ActionChains(driver).send_keys(Keys.ARROW_DOWN).perform()
    time.sleep(0.5)  # the picture is finished, its wait not yet over
    ActionChains(driver).send_keys('V').perform()  # V has no meaning: the end
    if not wait_until(lambda: driver.find_element(By.ID, 'screen').get_attribute('data-ended') == '0', 10):
        fail('V did not end ringdrift')
    final = decoded(driver.execute_script(CANVAS_NOW))
    link = copy_link(browser)
    keys = link_keys(link)
    # The key that ended the program is left out: the link shows the last screen.
    if not re.fullmatch(r'(\{wait:\d+\})?h\{wait:[1-9]\d*\}\{Down\}', keys):
        fail(f'Copy link in ringdrift gave keys {keys!r}')
        return
    shot = browser.open(page_url(base, 'ringdrift', keys, CLOCK))
    if not shot or difference(decoded(shot), final):
        fail(f'the ringdrift link does not reproduce the screen: {shot and difference(decoded(shot), final)}')


def check_save_png(browser, base):
    """Save PNG: the emulated screen with its palette, as the headless shot."""
    folder = tempfile.mkdtemp()
    try:
        browser.driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': folder})
        for program, keys in (('ringview', 'vp'), ('ringdrift', 'p')):
            if not browser.open(page_url(base, program, keys, CLOCK)):
                fail(f'{program} keys={keys!r}: the script never finished playing')
                continue
            want_chunks = []
            want = headless_screen(program, keys, CLOCK, want_chunks)
            browser.driver.find_element(By.ID, 'save-png').click()
            saved = wait_until(lambda: [f for f in os.listdir(folder) if f.startswith(program) and
                                        f.endswith('.png')], 10)
            if not saved or not re.fullmatch(program + r'-\d{8}-\d{6}\.png', saved[0]):
                fail(f'Save PNG in {program}: saved {saved}')
                continue
            path = os.path.join(folder, saved[0])
            problem = difference(png_rgba(path), want)
            if problem:
                fail(f'Save PNG in {program}: {problem}')
            # The same header, pixel shape and palette as the window's shots.
            kept = (b'IHDR', b'pHYs', b'PLTE')
            got = [c for c in png_chunks(path) if c[0] in kept]
            expected = [c for c in want_chunks if c[0] in kept]
            if got != expected:
                fail(f'Save PNG in {program}: chunks {[c[0] for c in got]} differ from the shot\'s '
                     f'{[c[0] for c in expected]}')
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check_layout(browser, base):
    """The canvas at 4:3 with pixelated scaling, in whole pixels across, following resizes."""
    driver = browser.driver
    for program, keys in (('ringview', ''), ('ringview', 'v'), ('ringdrift', '')):
        if not browser.open(page_url(base, program, keys, CLOCK)):
            fail(f'{program} keys={keys!r}: the script never finished playing')
            continue
        widths = []
        for size in ((1024, 800), (700, 600), (1500, 1100)):
            driver.set_window_size(*size)
            time.sleep(0.2)
            width, height, pixels, rendering = driver.execute_script(
                'const c = document.getElementById("screen"); const r = c.getBoundingClientRect();'
                'return [r.width, r.height, c.width, getComputedStyle(c).imageRendering];')
            widths.append(width)
            if abs(width * 3 / 4 - height) > 0.5:
                fail(f'{program} keys={keys!r} at {size}: the canvas is {width} x {height}, not 4:3')
            if rendering != 'pixelated':
                fail(f'{program}: image-rendering is {rendering}')
            if width >= pixels and abs(width / pixels - round(width / pixels)) > 1e-6:
                fail(f'{program} keys={keys!r} at {size}: {width} px across for {pixels} pixels')
        if len(set(widths)) < 2:
            fail(f'{program} keys={keys!r}: the canvas does not follow resizes ({widths})')
    driver.set_window_size(1024, 800)


def check_messages(browser, base):
    cases = [
        ('keys=%7BNope%7D', 'unknown key {Nope}'),
        ('keys=ab%7BEnter', 'unterminated'),
        ('clock=25:00:00.00', 'clock'),
        ('adapter=cga', 'adapter'),
        ('keys=%7Bshot:a.png%7D', 'not available in the browser'),
        ('adapter=none', 'MCGA or VGA graphics required'),
    ]
    for query, text in cases:
        browser.driver.get(page_url(base, 'ringview', raw=query))
        message = wait_until(lambda: browser.driver.find_element(By.ID, 'message').text, 10)
        if not message or text not in message:
            fail(f'ringview?{query}: message {message!r}, expected one with {text!r}')
        browser.console_errors()  # the page reports, it does not fail
    # Opened as a file, where browsers load no WebAssembly: how to serve it.
    browser.driver.get('file://' + os.path.abspath(os.path.join(WEB_DIR, 'ringview.html')))
    message = wait_until(lambda: browser.driver.find_element(By.ID, 'message').text, 10)
    if not message or 'needs a web server' not in message:
        fail(f'ringview.html as a file: message {message!r}')
    for error in browser.console_errors():
        fail(f'ringview.html as a file: console error {error}')


def main():
    server, base = serve(WEB_DIR)
    browser = Browser()
    try:
        browser.driver.get(base + '/index.html')
        for error in browser.console_errors():
            fail(f'index.html: console error {error}')
        check_screens(browser, base)
        check_typed_keys(browser, base)
        check_drift_link(browser, base)
        check_save_png(browser, base)
        check_layout(browser, base)
        check_messages(browser, base)
    finally:
        browser.close()
        server.shutdown()
    print(f'{len(SCREENS)} screens, typed keys, links and messages: {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
