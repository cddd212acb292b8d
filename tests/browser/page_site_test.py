#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The site in a headless browser: what the pages save and record, and the site itself.

Usage: page_site_test.py RINGVIEW RINGDRIFT SITE_DIR

Serves SITE_DIR (build-web/site) on 127.0.0.1 and checks that "Save PNG"
saves the native headless shot at the 4:3 shape (or exactly, with "exact
pixels") and that "Record" saves the recording the native headless run makes
with --record --shot-aspect, typed live or while a link's keys play; that
every page has its title, link previews, favicon and manifest, the manifest
its icons, and that the site is installable; that the folder holds only what
its pages need; and that after one visit the pages start with the network
off. Exits 77 when the engine (engines.py), Selenium or the site is missing.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

from engines import leave_out
from page_support import (CANVAS_NOW, CLOCK, Browser, arguments, copy_link, decoded, difference, fail, failures,
                          headless_screen, headless_shot, link_keys, needs_devtools, page_url, serve, wait_until)
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

RINGVIEW, RINGDRIFT, WEB_DIR = arguments()


def downloaded(folder, pattern, seconds=20):
    """The finished downloads in `folder` that match `pattern` as (name, bytes), once there are
    some; the files are taken out of the folder."""
    def files():
        present = os.listdir(folder)
        # A browser may make the file before it writes it, beside its partial download.
        if any(f.endswith(('.part', '.crdownload')) for f in present):
            return None
        found = [(f, open(os.path.join(folder, f), 'rb').read()) for f in sorted(present) if re.fullmatch(pattern, f)]
        # Or write it in place (WebKit): a file is finished once it is a whole PNG or GIF.
        return found if found and all(whole(data) for _, data in found) else None
    found = wait_until(files, seconds) or []
    for name, _ in found:
        os.remove(os.path.join(folder, name))
    return found


def whole(data):
    """Whether `data` is a whole PNG (up to its closing IEND chunk) or a whole GIF (blocks up to its trailer)."""
    if data.startswith(b'\x89PNG'):
        return data.endswith(b'IEND\xaeB`\x82')
    try:
        return data.startswith(b'GIF') and data.endswith(b';') and bool(gif_parts(data))
    except (IndexError, ValueError):
        return False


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
    picture = driver.find_element(By.ID, 'picture')
    typed = ''
    for key, script in (('h', 'h'), ('-', '-'), (Keys.ARROW_UP, '{Up}')):
        picture.send_keys(key)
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
    driver.find_element(By.ID, 'picture').send_keys('x')
    saved = downloaded(folder, r'ringdrift-\d{8}-\d{6}\.gif')
    drift = gif_parts(saved[0][1]) if len(saved) == 1 else None
    if not drift or drift[0] != (1600, 1200) or len(drift[2]) < 2:
        fail(f'Record in ringdrift ended by a key: saved {[name for name, _ in saved]}, {drift and drift[2]}')


def check_record_limit(browser, base, folder):
    """A recording ends by itself at the page's limit (a small one here), with a message, and the GIF so
    far is saved; the size is shown while it records."""
    driver = browser.driver
    limit = 256 * 1024
    script = browser.engine.add_script(f'window.ringRecordLimitBytes = {limit};')
    try:
        if not browser.open(page_url(base, 'ringdrift', clock=CLOCK)):
            fail('Record to the limit: ringdrift never started')
            return
        driver.find_element(By.ID, 'record').click()
        size = wait_until(lambda: re.fullmatch(r'[\d.]+ MB of 0\.3', driver.find_element(By.ID, 'record-size').text))
        if not size:
            fail(f'Record to the limit: the size shows {driver.find_element(By.ID, "record-size").text!r}')
        saved = downloaded(folder, r'ringdrift-\d{8}-\d{6}\.gif', 60)
        message = driver.find_element(By.ID, 'message').text
        if len(saved) != 1 or len(saved[0][1]) < limit or not saved[0][1].endswith(b'\x3b') \
                or len(gif_parts(saved[0][1])[2]) < 2:
            fail(f'Record to the limit: saved {[(name, len(data)) for name, data in saved]}')
        if 'limit of 0.3 MB' not in message or driver.find_element(By.ID, 'record').text != 'Record':
            fail(f'Record to the limit: the message {message!r}, the button {driver.find_element(By.ID, "record").text!r}')
    finally:
        browser.engine.remove_script(script)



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
    for field in ('id', 'name', 'short_name', 'start_url', 'display', 'theme_color', 'icons', 'screenshots'):
        if not manifest.get(field):
            fail(f'the manifest has no {field}')
    icons = manifest.get('icons', []) + [i for s in manifest.get('shortcuts', []) for i in s.get('icons', [])] + \
        manifest.get('screenshots', [])
    sizes = set()
    for icon in icons:
        url = urllib.parse.urljoin(manifest_url, icon['src'])
        status, kind, head = driver.execute_async_script(FETCH, url)
        width, height = png_size(bytes(head)) if status == 200 else (0, 0)
        if status != 200 or kind != 'image/png' or f'{width}x{height}' != icon.get('sizes'):
            fail(f'the manifest\'s image {url} ({icon.get("sizes")}): status {status}, {kind}, {width}x{height}')
        sizes.add(icon.get('sizes'))
    if not {'192x192', '512x512'} <= sizes:
        fail(f'the manifest has icons of {sorted(sizes)} only')
    if not any('maskable' in icon.get('purpose', '').split() for icon in manifest.get('icons', [])):
        fail('the manifest has no maskable icon')
    shapes = sorted(shot.get('form_factor', '') for shot in manifest.get('screenshots', []) if shot.get('label'))
    if shapes != ['narrow', 'wide']:
        fail(f'the manifest\'s labelled screenshots are {shapes}, not one narrow and one wide')
    # What a browser checks before it offers to install the site.
    driver.get(f'{base}/ringview.html?clock={CLOCK}')
    driver.execute_async_script('navigator.serviceWorker.ready.then(() => arguments[0]())')
    if not browser.engine.installability:
        leave_out('the browser\'s own installability check', 'only Chromium\'s DevTools protocol has it')
        return
    errors = browser.engine.installability_errors()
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
    server, base = serve(WEB_DIR, no_store=True)  # only the worker keeps copies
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
        if browser.engine.offline:
            browser.engine.go_offline()
        else:
            leave_out('the network switched off', 'no switch in this engine\'s driver: the server alone is gone')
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


SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
# Another site's offline copy on the same origin, made before any page of this site runs.
OTHER_CACHE = '''
if (!localStorage.getItem('another-site')) {
  localStorage.setItem('another-site', 'made');
  caches.open('another-site').then((c) => c.put('/another', new Response('kept')));
}
'''
CACHES = '''
const done = arguments[arguments.length - 1];
caches.keys().then(async (names) => {
  const other = await caches.open('another-site').then((c) => c.match('/another'));
  done([names, other ? await other.text() : null]);
}, (e) => done([[], String(e)]));
'''
BUILD_MARK = "return getComputedStyle(document.body).getPropertyValue('--build').trim()"
# The build waiting now, and whether another one waits since.
KEEP_WAITING = '''const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then((r) => { window.ringTestWaiting = r.waiting; done(); });'''
NEW_WAITING = '''const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then((r) => done(!!r.waiting && r.waiting !== window.ringTestWaiting));'''
OVERLAPS = '''
const r = arguments[0].getBoundingClientRect();
return [...document.querySelectorAll('#picture, #keys button')].filter((e) => {
  const o = e.getBoundingClientRect();
  return o.width > 0 && r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom;
}).map((e) => e.id || e.dataset.key);
'''


def publish(site, mark=None):
    """Publishes the site in `site` as a build does, `mark` (CSS) added to a file the worker keeps."""
    worker = open(os.path.join(site, 'site_worker.js')).read()
    files = [f for f in re.findall(r"'([^']+)'", re.search(r'const files = \[(.*)\];', worker).group(1)) if f != './']
    if mark:
        with open(os.path.join(site, 'ring_page.css'), 'a') as css:
            css.write(mark + '\n')
    subprocess.run(['cmake', f'-DSITE={site}', f'-DFILES={";".join(files)}',
                    f'-DTEMPLATE={SOURCE}/core/web/pages/site_worker.js.in', '-P', f'{SOURCE}/cmake/site_worker.cmake'],
                   check=True, timeout=60)
    return open(os.path.join(site, 'site_worker.js')).read()


def update_offered(driver):
    return wait_until(lambda: driver.execute_script(
        'const b = document.getElementById("update"); return b && b.offsetParent ? b : null'), 60)


def check_update():
    """A new build published while a page is open: offered, never forced; taken at a press; the old build
    works on without one; the worker drops only this site's older copies; a build that changes nothing the
    worker keeps is no new version."""
    if not shutil.which('cmake'):
        print('SKIP (the new build): cmake is missing')
        return
    with tempfile.TemporaryDirectory() as folder:
        site = os.path.join(folder, 'site')
        shutil.copytree(WEB_DIR, site)
        if publish(site) != open(os.path.join(WEB_DIR, 'site_worker.js')).read():
            fail('update: the same files make another worker')
        # Nothing kept by the browser's HTTP cache: Firefox would show a stylesheet it holds as fresh
        # by the files' age alone over the worker's new copy.
        server, base = serve(site, no_store=True)
        browser = Browser()
        driver = browser.driver
        try:
            if not browser.engine.devtools:
                driver.get(base + '/none')  # a page of the origin that is none of the site's, for its storage
            browser.engine.add_script(OTHER_CACHE)
            driver.set_window_size(390, 844)
            keys = 'v-h{Enter}7{Enter}'
            url = page_url(base, 'ringview', keys, CLOCK)
            if not browser.open(url):
                fail('update: ringview never started')
                return
            driver.execute_async_script('navigator.serviceWorker.ready.then(() => arguments[0]())')
            browser.open(url)  # now from the worker's copy
            publish(site, 'body { --build: "B"; }')
            browser.open(url)  # the navigation finds the new build
            button = update_offered(driver)
            if not button:
                fail('update: no offer of the new build after a reload')
                return
            if 'new version' not in button.text or not driver.execute_script(
                    'return arguments[0].closest("[role=status]") !== null', button):
                fail(f'update: the offer reads {button.text!r}, or is not where screen readers hear it')
            overlaps = driver.execute_script(OVERLAPS, button)
            if overlaps:
                fail(f'update: the offer covers {overlaps}')
            # Without a press the old build goes on, also after another reload.
            shot = browser.open(url)
            problem = difference(decoded(shot), headless_screen('ringview', keys, CLOCK)) if shot else 'no picture'
            if problem or driver.execute_script(BUILD_MARK) or not update_offered(driver):
                fail(f'update: without a press, the old build does not go on as it was ({problem})')
            # A page left open learns of a newer build when it comes back to the foreground, without a
            # reload; the press then takes the newest build waiting.
            driver.execute_async_script(KEEP_WAITING)
            publish(site, 'body { --build: "C"; }')
            covered = browser.engine.cover()
            wait_until(lambda: driver.execute_script('return document.hidden'), 5)
            browser.engine.uncover(covered)()
            if not wait_until(lambda: driver.execute_async_script(NEW_WAITING), 60):
                fail('update: coming back to the foreground brings no newer build to an open page')
            update_offered(driver).click()
            if not wait_until(lambda: driver.execute_script(BUILD_MARK) == '"C"', 60):
                fail('update: a press does not bring the newest build')
            elif not browser.open(url) or driver.execute_script('return document.getElementById("update")'):
                fail('update: the new build still offers an update, or does not start')
            names, other = driver.execute_async_script(CACHES)
            own = [name for name in names if name.startswith('ringview ')]
            if other != 'kept' or len(own) != 1:
                fail(f'update: after the update the caches are {names}, another site\'s entry {other!r}')
            # A page left open learns of a build when the network returns, without a reload.
            publish(site, 'body { --build: "D"; }')
            if not browser.engine.offline:
                leave_out('an open page told of a new build when the network returns',
                          'no switch for the network in this engine\'s driver')
                return
            browser.engine.go_offline()
            browser.engine.go_online()
            if not update_offered(driver) or driver.execute_script(BUILD_MARK) != '"C"':
                fail('update: the network\'s return brings no offer to an open page')
        finally:
            browser.close()
            server.shutdown()


def main():
    server, base = serve(WEB_DIR)
    downloads = tempfile.mkdtemp()
    browser = Browser(downloads)
    try:
        if browser.engine.saves_downloads:
            check_save_png(browser, base, downloads)
            check_record(browser, base, downloads)
            check_record_playback(browser, base, downloads)
            check_record_limit(browser, base, downloads)
        else:
            leave_out('Save PNG and Record', 'this engine\'s driver saves no downloads')
        check_site(browser, base)
        for error in browser.console_errors():
            fail(f'console error {error}')
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(downloads, ignore_errors=True)
    check_site_files()
    check_offline()
    check_update()
    print(f'Save PNG, Record, the site and offline: {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
