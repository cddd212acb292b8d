#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser pages in headless Chromium, against the native headless runs.

Usage: page_test.py RINGVIEW RINGDRIFT SITE_DIR

Serves SITE_DIR (build-web/site) on 127.0.0.1 and checks, pixel for pixel,
that each page's canvas shows the native headless shot after the same keys
and clock; that keys typed as real input events reach the program; that
"Copy link" reproduces the screen in a new page; that "Save PNG" saves the
shot and "Record" the recording that the native headless run makes at the
4:3 shape; that the canvas keeps 4:3 with pixelated scaling as the window is
resized; that no page logs a console error; that malformed parameters get
their messages; and that the site is installable, previews its links, holds
only what its pages need, and starts without the network once visited.
Exits 77 when Chromium, its driver or Selenium is missing.
"""

import base64
import json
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
    from selenium.common.exceptions import WebDriverException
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


def headless_shot(program, keys, clock, aspect=False):
    """The bytes of the headless shot after `keys` (with --shot-aspect: at the 4:3 shape)."""
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, 'shot.png')
        subprocess.run([BINARIES[program], '--display=headless', f'--clock={clock}', f'--keys={keys}{{shot:{shot}}}'] +
                       (['--shot-aspect'] if aspect else []), check=True, stdout=subprocess.DEVNULL, timeout=60)
        return open(shot, 'rb').read()


def headless_screen(program, keys, clock):
    """The headless shot's pixels."""
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, 'shot.png')
        open(shot, 'wb').write(headless_shot(program, keys, clock))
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


def downloaded(folder, pattern, seconds=20):
    """The finished downloads in `folder` that match `pattern` as (name, bytes), once there are
    some; the files are taken out of the folder."""
    def names():
        return sorted(f for f in os.listdir(folder) if re.fullmatch(pattern, f))
    files = []
    for name in wait_until(names, seconds) or []:
        files.append((name, open(os.path.join(folder, name), 'rb').read()))
        os.remove(os.path.join(folder, name))
    return files


def png_size(data):
    return int.from_bytes(data[16:20], 'big'), int.from_bytes(data[20:24], 'big')


def check_save_png(browser, base, folder):
    """Save PNG: the headless --shot-aspect shot (4:3 in whole blocks); with "exact pixels" the plain shot."""
    driver = browser.driver
    for program, keys, exact, size in (('ringdrift', 'p', False, (1600, 1200)), ('ringview', 'vp', False, (640, 480)),
                                       ('ringview', 'p', True, (320, 200))):
        what = f'Save PNG in {program} keys={keys!r}' + (' (exact pixels)' if exact else '')
        if not browser.open(page_url(base, program, keys, CLOCK)):
            fail(f'{what}: the script never finished playing')
            continue
        if exact:
            driver.find_element(By.ID, 'png-exact').click()
        driver.find_element(By.ID, 'save-png').click()
        saved = downloaded(folder, program + r'-\d{8}-\d{6}\.png')
        if len(saved) != 1:
            fail(f'{what}: saved {[name for name, _ in saved]}')
            continue
        data = saved[0][1]
        if png_size(data) != size:
            fail(f'{what}: {png_size(data)[0]}x{png_size(data)[1]}, not {size[0]}x{size[1]}')
        # The same writer as the native shots: the same file, byte for byte.
        if data != headless_shot(program, keys, CLOCK, aspect=not exact):
            fail(f'{what}: not the headless shot{"" if exact else " at --shot-aspect"}')


def gif_parts(data):
    """A GIF's screen size, its blocks with the frames' delays left out, and the delays."""
    size = (int.from_bytes(data[6:8], 'little'), int.from_bytes(data[8:10], 'little'))
    pos = 13 + (3 << ((data[10] & 7) + 1) if data[10] & 0x80 else 0)
    blocks, delays = [data[:pos]], []

    def sub_blocks(at):
        body = b''
        while data[at]:
            body += data[at + 1:at + 1 + data[at]]
            at += 1 + data[at]
        return body, at + 1
    while pos < len(data) and data[pos] != 0x3B:
        if data[pos] == 0x21:
            label = data[pos + 1]
            body, pos = sub_blocks(pos + 2)
            if label == 0xF9:  # graphics control: flags, delay, transparent index
                delays.append(int.from_bytes(body[1:3], 'little'))
                body = body[:1] + body[3:]
            blocks.append(bytes([label]) + body)
        elif data[pos] == 0x2C:
            flags = data[pos + 9]
            end = pos + 10 + (3 << ((flags & 7) + 1) if flags & 0x80 else 0) + 1
            body, after = sub_blocks(end)
            blocks.append(data[pos:end] + body)
            pos = after
        else:
            raise ValueError(f'not a GIF block at {pos}')
    return size, blocks, delays


def check_record(browser, base, folder):
    """Record, keys typed, Stop: the GIF that the native --record --shot-aspect makes of the session's link."""
    driver = browser.driver
    if not browser.open(page_url(base, 'ringview', clock=CLOCK)):
        fail('Record: ringview never started')
        return
    time.sleep(1.6)  # the first picture's closing wait runs out, as it does before each key below
    record = driver.find_element(By.ID, 'record')
    record.click()
    if record.get_attribute('aria-pressed') != 'true':
        fail(f'Record: the button shows {record.text!r}, not that it records')
    canvas = driver.find_element(By.ID, 'screen')
    typed = ''
    for key, script in (('h', 'h'), ('-', '-'), (Keys.ARROW_UP, '{Up}')):
        canvas.send_keys(key)
        typed += script
        want = headless_screen('ringview', typed, CLOCK)
        if not wait_until(lambda: difference(decoded(driver.execute_script(CANVAS_NOW)), want) is None):
            fail(f'Record: the page never showed {typed!r}')
            return
        time.sleep(1.6)
    record.click()
    saved = downloaded(folder, r'ringview-\d{8}-\d{6}\.gif')
    if len(saved) != 1:
        fail(f'Record: saved {[name for name, _ in saved]}')
        return
    got = gif_parts(saved[0][1])
    keys = link_keys(copy_link(browser))
    with tempfile.TemporaryDirectory() as native:
        gif = os.path.join(native, 'native.gif')
        subprocess.run([RINGVIEW, '--display=headless', f'--clock={CLOCK}', f'--keys={keys}', f'--record={gif}',
                        '--shot-aspect'], check=True, stdout=subprocess.DEVNULL, timeout=60)
        want = gif_parts(open(gif, 'rb').read())
    if got[0] != (1600, 1200):
        fail(f'Record: a {got[0][0]}x{got[0][1]} GIF, not 1600x1200')
    if len(got[2]) != 4 or got[1] != want[1]:
        fail(f'Record: {len(got[2])} frames unlike the {len(want[2])} of the native recording of {keys!r}')
    # Typed live, the frames are timed by the real clock: the first key at once, the next after 1.6 s.
    if not got[2] or got[2][0] < 1 or any(delay < 100 for delay in got[2][1:]):
        fail(f'Record: delays {got[2]}')
    # The program's end ends the recording and saves it: ringdrift's drift, then a key without a meaning.
    if not browser.open(page_url(base, 'ringdrift', clock=CLOCK)):
        fail('Record: ringdrift never started')
        return
    driver.find_element(By.ID, 'record').click()
    time.sleep(2.5)
    driver.find_element(By.ID, 'screen').send_keys('x')
    saved = downloaded(folder, r'ringdrift-\d{8}-\d{6}\.gif')
    drift = gif_parts(saved[0][1]) if len(saved) == 1 else None
    if not drift or drift[0] != (1600, 1200) or len(drift[2]) < 2:
        fail(f'Record in ringdrift ended by a key: saved {[name for name, _ in saved]}, {drift and drift[2]}')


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


def check_record_playback(browser, base, folder):
    """Record while a link's keys play: the virtual clock's delays, as the native recording's (a drift
    picture a second), not the few milliseconds each picture takes to play."""
    driver = browser.driver
    driver.get(page_url(base, 'ringdrift', '{wait:100000}', CLOCK))
    if not wait_until(lambda: driver.execute_script('return typeof Module._ring_record_start') == 'function'):
        fail('Record while playing: ringdrift never started')
        return
    time.sleep(0.2)
    record = driver.find_element(By.ID, 'record')
    record.click()
    time.sleep(1)
    record.click()
    if driver.find_element(By.ID, 'screen').get_attribute('data-played'):
        fail('Record while playing: the script was played before the recording ended')
        return
    saved = downloaded(folder, r'ringdrift-\d{8}-\d{6}\.gif')
    got = gif_parts(saved[0][1]) if len(saved) == 1 else None
    if not got or got[0] != (1600, 1200) or len(got[2]) < 3 or any(delay != 100 for delay in got[2][1:-1]):
        fail(f'Record while playing: saved {[name for name, _ in saved]}, delays {got and got[2]}')


PREVIEW_TAGS = ('description', 'og:title', 'og:description', 'og:image', 'twitter:card')
HEAD = '''
const meta = {};
for (const m of document.querySelectorAll('meta[name], meta[property]')) {
  meta[m.getAttribute('name') || m.getAttribute('property')] = m.content;
}
const link = (rel) => { const l = document.querySelector(`link[rel="${rel}"]`); return l ? l.href : null; };
return [document.title, meta, link('icon'), link('manifest')];
'''
FETCH = '''
const done = arguments[arguments.length - 1];
fetch(arguments[0], {cache: 'no-store'}).then(async (r) => {
  const bytes = new Uint8Array(await r.arrayBuffer());
  done([r.status, r.headers.get('content-type'), Array.from(bytes.subarray(0, 32))]);
}).catch((e) => done([0, String(e), []]));
'''


def check_site(browser, base):
    """Every page: its title, link previews, favicon and manifest; the manifest and its icons; installable."""
    driver = browser.driver
    manifests = set()
    for page in ('index.html', 'ringview.html', 'ringdrift.html'):
        driver.get(f'{base}/{page}')
        title, meta, icon, manifest = driver.execute_script(HEAD)
        missing = [tag for tag in PREVIEW_TAGS if not meta.get(tag)]
        if not title or missing:
            fail(f'{page}: title {title!r}, link previews without {missing}')
        # An absolute og:image names the published site (RINGVIEW_SITE_URL): its file is the site's.
        image = meta.get('og:image') or ''
        if '://' in image:
            image = f'{base}/{urllib.parse.urlparse(image).path.rsplit("/", 1)[-1]}'
        for url, what in ((icon, 'favicon'), (image, 'og:image'), (manifest, 'manifest')):
            status = driver.execute_async_script(FETCH, url)[0] if url else 0
            if status != 200:
                fail(f'{page}: the {what} {url} gives {status}')
        if image and png_size(bytes(driver.execute_async_script(FETCH, image)[2])) != (640, 480):
            fail(f'{page}: og:image is not a 640x480 picture')
        manifests.add(manifest)
    if len(manifests) != 1 or None in manifests:
        fail(f'the pages name the manifests {manifests}')
        return
    manifest_url = manifests.pop()
    text = driver.execute_async_script(
        'const done = arguments[1]; fetch(arguments[0]).then((r) => r.text()).then(done, () => done(""));',
        manifest_url)
    try:
        manifest = json.loads(text)
    except ValueError:
        fail(f'the manifest {manifest_url} is no JSON: {text[:80]!r}')
        return
    for field in ('name', 'short_name', 'start_url', 'display', 'theme_color', 'icons'):
        if not manifest.get(field):
            fail(f'the manifest has no {field}')
    icons = manifest.get('icons', []) + [i for s in manifest.get('shortcuts', []) for i in s.get('icons', [])]
    sizes = set()
    for icon in icons:
        url = urllib.parse.urljoin(manifest_url, icon['src'])
        status, kind, head = driver.execute_async_script(FETCH, url)
        width, height = png_size(bytes(head)) if status == 200 else (0, 0)
        if status != 200 or kind != 'image/png' or f'{width}x{height}' != icon.get('sizes'):
            fail(f'the manifest\'s icon {url} ({icon.get("sizes")}): status {status}, {kind}, {width}x{height}')
        sizes.add(icon.get('sizes'))
    if not {'192x192', '512x512'} <= sizes:
        fail(f'the manifest has icons of {sorted(sizes)} only')
    # What a browser checks before it offers to install the site.
    driver.get(f'{base}/ringview.html?clock={CLOCK}')
    driver.execute_async_script('navigator.serviceWorker.ready.then(() => arguments[0]())')
    errors = driver.execute_cdp_cmd('Page.getInstallabilityErrors', {}).get('installabilityErrors')
    if errors:
        fail(f'the site cannot be installed: {errors}')


def check_site_files():
    """The folder to publish holds the pages and what they need, all of it kept by the service worker."""
    worker = open(os.path.join(WEB_DIR, 'site_worker.js')).read()
    kept = set(re.findall(r"'([^']+)'", re.search(r'const files = \[(.*)\];', worker).group(1))) - {'./'}
    present = {os.path.relpath(os.path.join(top, f), WEB_DIR) for top, _, files in os.walk(WEB_DIR) for f in files}
    if present - {'site_worker.js'} != kept:
        fail(f'the site holds {sorted(present - kept - {"site_worker.js"})} that the service worker does not keep, '
             f'and lacks {sorted(kept - present)}')


def check_offline():
    """After one visit the pages start with the network off, and the server gone too."""
    server, base = serve(WEB_DIR)
    browser = Browser()
    driver = browser.driver
    try:
        keys = 'v-h{Enter}7{Enter}'
        if not browser.open(page_url(base, 'ringview', keys, CLOCK)):
            fail('offline: ringview never started online')
            return
        driver.execute_async_script('navigator.serviceWorker.ready.then(() => arguments[0]())')
        server.shutdown()
        server.server_close()
        driver.execute_cdp_cmd('Network.enable', {})
        driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})  # only the worker's copy
        driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
        for program, keys in (('ringview', keys), ('ringdrift', '5')):
            try:
                shot = browser.open(page_url(base, program, keys, CLOCK))
            except WebDriverException as error:
                fail(f'offline: {program} does not open: {error.msg}')
                return
            problem = difference(decoded(shot), headless_screen(program, keys, CLOCK)) if shot else 'no picture'
            if problem:
                fail(f'offline: {program} keys={keys!r}: {problem}')
        driver.get(base + '/')
        if not driver.execute_script('const i = document.querySelector("img"); return i && i.naturalWidth > 0'):
            fail('offline: the landing page shows no picture')
    finally:
        browser.close()
        server.shutdown()


def main():
    server, base = serve(WEB_DIR)
    browser = Browser()
    downloads = tempfile.mkdtemp()
    browser.driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
    try:
        browser.driver.get(base + '/index.html')
        for error in browser.console_errors():
            fail(f'index.html: console error {error}')
        check_screens(browser, base)
        check_typed_keys(browser, base)
        check_drift_link(browser, base)
        check_save_png(browser, base, downloads)
        check_record(browser, base, downloads)
        check_record_playback(browser, base, downloads)
        check_layout(browser, base)
        check_messages(browser, base)
        check_site(browser, base)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(downloads, ignore_errors=True)
    check_site_files()
    check_offline()
    print(f'{len(SCREENS)} screens, typed keys, links, downloads, messages, the site and offline: '
          f'{len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
