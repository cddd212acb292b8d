#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser pages in a headless browser, against the native headless runs.

Usage: page_test.py RINGVIEW RINGDRIFT WEB_DIR

Serves WEB_DIR on 127.0.0.1 and checks, pixel for pixel, that each page's
canvas shows the native headless shot after the same keys and clock; that
keys typed as real input events reach the program; that "Copy link"
reproduces the screen in a new page; that
the picture fills its room at 4:3 (sharp) or in whole blocks on phones and
desktops, and that nothing moves as a page loads; that "Copy link" says it
copied, or how to copy by hand, and "Full screen" takes the prefixed call or
says what to do without one; that the landing page never scrolls sideways;
that no page logs a console error; that malformed parameters get
their messages in full view, as does a browser without WebAssembly's
vector instructions; and that a very long key script is read.
Exits 77 when the engine (engines.py) or Selenium is missing.
"""

import os
import re
import sys
import time
import urllib.parse

from engines import leave_out
from page_support import (CANVAS_NOW, CLOCK, Browser, arguments, copy_link, decoded, difference, fail, failures,
                          headless_screen, link_keys, needs_devtools, page_url, serve, wait_until)
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

RINGVIEW, RINGDRIFT, WEB_DIR = arguments()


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


def check_typed_keys(browser, base):
    """ringview: real key events, then Copy link in a new page, then Q."""
    driver = browser.driver
    if not browser.open(page_url(base, 'ringview', clock=CLOCK)):
        fail('ringview without keys never started')
        return
    canvas = driver.find_element(By.ID, 'picture')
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
    first = driver.current_window_handle
    browser.engine.new_tab()
    shot = browser.open(link)
    if not shot or difference(decoded(shot), want):
        fail(f'Copy link {link} does not reproduce the screen: {shot and difference(decoded(shot), want)}')
    driver.close()
    driver.switch_to.window(first)
    for error in browser.console_errors():
        fail(f'typed keys: console error {error}')


def check_drift_link(browser, base):
    """ringdrift: typed keys and the closing waits between them in the link."""
    driver = browser.driver
    if not browser.open(page_url(base, 'ringdrift', clock=CLOCK)):
        fail('ringdrift without keys never started')
        return
    canvas = driver.find_element(By.ID, 'picture')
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


# The picture as shown: its size in device pixels, the stage's, and for the
# rows and the columns through its middle the longest run of blended device
# pixels (colours the exact screen does not hold) in the purest of seven
# neighbouring lines, with that line's count of blended pixels.
PICTURE_NOW = '''
const ratio = window.devicePixelRatio;
const p = document.getElementById('picture'), s = document.getElementById('screen');
const r = p.getBoundingClientRect(), room = document.getElementById('stage').getBoundingClientRect();
const own = new Set(new Uint32Array(s.getContext('2d').getImageData(0, 0, s.width, s.height).data.buffer));
const shown = new Uint32Array(p.getContext('2d').getImageData(0, 0, p.width, p.height).data.buffer);
const purest = (lines, length, at) => {
  let best = null;
  for (const line of lines) {
    let run = 0, longest = 0, count = 0;
    for (let i = 0; i < length; ++i) {
      if (own.has(shown[at(line, i)])) { run = 0; } else { ++count; longest = Math.max(longest, ++run); }
    }
    if (best === null || count < best[1]) best = [longest, count];
  }
  return best;
};
const middle = (n) => [-3, -2, -1, 0, 1, 2, 3].map((d) => Math.floor(n / 2) + d);
return [r.width * ratio, r.height * ratio, room.width * ratio, room.height * ratio, p.width, p.height,
        purest(middle(p.height), p.width, (y, x) => y * p.width + x),
        purest(middle(p.width), p.height, (x, y) => y * p.width + x)];
'''

VIEWPORTS = ((1920, 1080, 1), (1280, 720, 1), (390, 844, 3), (844, 390, 3))


SELECTED = '''
const field = document.getElementById('link');
return [document.activeElement === field, field.selectionStart === 0 && field.selectionEnd === field.value.length];
'''


def check_copy_link(browser, base):
    """"Copy link" says that it copied, for screen readers too; where the clipboard refuses or is missing,
    it says so and leaves the link selected in its field, to be copied by hand."""
    driver = browser.driver
    cases = (('granted', False, 'Link copied'), ('denied', False, 'refused the clipboard: copy the selected link'),
             ('granted', True, 'no clipboard: copy the selected link'))
    if not needs_devtools(browser, 'Copy link with the clipboard refused'):
        # Granted as Firefox's testing preference grants it; refused at will only by the DevTools protocol.
        cases = cases[0::2] if browser.engine.clipboard else cases[2:]
        if not browser.engine.clipboard:
            leave_out('Copy link with the clipboard granted', 'this engine asks its user before the page reads it back')
    try:
        for setting, missing, said in cases:
            for name in ('clipboard-read', 'clipboard-write') if browser.engine.devtools else ():
                driver.execute_cdp_cmd('Browser.setPermission',
                                       {'permission': {'name': name}, 'setting': setting, 'origin': base})
            script = browser.engine.add_script('delete Navigator.prototype.clipboard;' if missing else '')
            where = f'Copy link ({"no clipboard" if missing else setting})'
            try:
                if not browser.open(page_url(base, 'ringview', 'h', CLOCK)):
                    fail(f'{where}: ringview never started')
                    continue
                link = copy_link(browser)
                status = driver.find_element(By.ID, 'control-status')
                shown = wait_until(lambda: status.text, 5) or ''
                if said not in shown or status.get_attribute('role') != 'status':
                    fail(f'{where}: says {shown!r} (role {status.get_attribute("role")})')
                if said == 'Link copied':
                    copied = driver.execute_async_script(
                        'const done = arguments[0]; navigator.clipboard.readText().then(done, String);')
                    if copied != link or link_keys(link) != 'h':
                        fail(f'{where}: the clipboard holds {copied!r}, the field {link!r}')
                elif driver.execute_script(SELECTED) != [True, True]:
                    fail(f'{where}: the link is not left selected in its field')
            finally:
                browser.engine.remove_script(script)
    finally:
        if browser.engine.devtools:
            driver.execute_cdp_cmd('Browser.resetPermissions', {})


def check_fullscreen(browser, base):
    """"Full screen" by the prefixed call where only it exists; where neither exists (an iPhone), the button
    says what to do instead."""
    driver = browser.driver
    for removed, prefixed in (('requestFullscreen', True), ('requestFullscreen webkitRequestFullscreen', False)):
        if prefixed and not driver.execute_script('return "webkitRequestFullscreen" in Element.prototype'):
            leave_out('Full screen by the prefixed call', 'this engine has no webkitRequestFullscreen')
            continue
        source = ''.join(f'delete Element.prototype.{name};' for name in removed.split())
        script = browser.engine.add_script(source)
        try:
            if not browser.open(page_url(base, 'ringview', '', CLOCK)):
                fail(f'full screen without {removed}: ringview never started')
                continue
            button = driver.find_element(By.ID, 'fullscreen')
            if prefixed:
                button.click()
                if not wait_until(lambda: driver.execute_script('return document.webkitFullscreenElement'), 10):
                    fail('full screen by the prefixed call: the page is not on the full screen')
                button.click()
                if not wait_until(lambda: not driver.execute_script('return document.webkitFullscreenElement'), 10):
                    fail('full screen by the prefixed call: the page does not leave the full screen')
            else:
                button.click()
                said = driver.find_element(By.ID, 'control-status').text
                if 'Add to Home Screen' not in button.text or 'Add to Home Screen' not in said:
                    fail(f'full screen without the calls: the button reads {button.text!r}, says {said!r}')
        finally:
            browser.engine.remove_script(script)


def check_picture_sizes(browser, base):
    """The picture at 4:3, as large as the stage allows (sharp) or in whole
    blocks (scaling=integer), on whole device pixels, in every viewport."""
    driver = browser.driver
    for asked in VIEWPORTS:
        width, height, ratio = browser.engine.set_viewport(*asked)
        if [width, height, ratio] != list(asked):
            leave_out(f'the viewport {asked[0]}x{asked[1]} at {asked[2]} device pixels',
                      f'{width}x{height} at {ratio} instead: the nearest this engine\'s window comes')
        for keys, source in (('', (320, 200)), ('v', (640, 480))):
            for scaling in ('sharp', 'integer'):
                query = urllib.parse.urlencode({'clock': CLOCK, 'keys': keys, 'scaling': scaling})
                where = f'{width}x{height} keys={keys!r} {scaling}'
                if not browser.open(page_url(base, 'ringview', raw=query)):
                    fail(f'{where}: the script never finished playing')
                    continue
                shown_w, shown_h, room_w, room_h, w, h, rows, columns = driver.execute_script(PICTURE_NOW)
                if abs(shown_w - w) > 0.1 or abs(shown_h - h) > 0.1:
                    fail(f'{where}: {w}x{h} device pixels shown as {shown_w}x{shown_h}')
                if w > room_w + 0.5 or h > room_h + 0.5:
                    fail(f'{where}: the picture {w}x{h} is larger than its room {room_w}x{room_h}')
                # Where no whole factor fits, whole pixels fall back to sharp.
                if scaling == 'sharp' or room_w < source[0] or room_h < source[1]:
                    if abs(w * 3 / 4 - h) > 1:
                        fail(f'{where}: {w}x{h} is not 4:3')
                    if w < room_w - 1 and h < room_h - 1:
                        fail(f'{where}: {w}x{h} leaves room in both directions ({room_w}x{room_h})')
                    if rows[0] > 1 or columns[0] > 1:
                        fail(f'{where}: block edges blend over {rows[0]} pixels across, {columns[0]} down')
                else:
                    if w % source[0] or h % source[1] or rows[1] or columns[1]:
                        fail(f'{where}: {w}x{h} is not in whole blocks of {source} ({rows}, {columns})')
                    if w + source[0] <= room_w and h + source[1] <= room_h:
                        fail(f'{where}: {w}x{h} is smaller than the room {room_w}x{room_h} allows')
        # The sharp 640x480 picture fills a desktop's height and a phone's width.
        filled = {(1920, 1080): (1, height * ratio), (390, 844): (0, width * ratio)}.get(asked[:2])
        if filled and browser.open(page_url(base, 'ringview', 'v', CLOCK)):
            size = driver.execute_script(PICTURE_NOW)[filled[0]]
            if abs(size - filled[1]) > 0.1:
                fail(f'at {width}x{height} the picture is {size} device pixels, not {filled[1]}, '
                     f'{("across", "down")[filled[0]]}')
    browser.engine.clear_viewport()


# A stage of width x height device pixels (arguments 0 and 1, at the device
# pixel ratio given third); the picture's size and a digest of its pixels.
SET_STAGE = '''
const stage = document.getElementById('stage');
stage.style.flex = 'none';
stage.style.width = `${arguments[0] / arguments[2]}px`;
stage.style.height = `${arguments[1] / arguments[2]}px`;
'''
PICTURE_DIGEST = '''
const p = document.getElementById('picture');
const d = new Uint32Array(p.getContext('2d').getImageData(0, 0, p.width, p.height).data.buffer);
let digest = 0;
for (const pixel of d) digest = (Math.imul(digest, 31) + pixel) >>> 0;
return [p.width, p.height, digest];
'''


def check_small_stage(browser, base):
    """Whole pixels in a stage smaller than the 640x480 screen (320x240 and
    600x400 device pixels): the whole screen as sharp scaling shows it there,
    never its top-left corner."""
    driver = browser.driver
    ratio = browser.engine.set_viewport(1280, 720, 1)[2]
    for room in ((320, 240), (600, 400)):
        shown = {}
        for scaling in ('sharp', 'integer'):
            where = f'640x480 in a {room[0]}x{room[1]} stage, {scaling}'
            query = urllib.parse.urlencode({'clock': CLOCK, 'keys': 'v', 'scaling': scaling})
            if not browser.open(page_url(base, 'ringview', raw=query)):
                fail(f'{where}: the script never finished playing')
                continue
            driver.execute_script(SET_STAGE, room[0], room[1], ratio)

            def fitted(room=room):
                got = driver.execute_script(PICTURE_DIGEST)
                return got if got[0] <= room[0] and got[1] <= room[1] else None

            shown[scaling] = wait_until(fitted)
            if not shown[scaling]:
                fail(f'{where}: the picture never fits the stage')
        if shown.get('sharp') and shown.get('integer') and shown['sharp'] != shown['integer']:
            fail(f'640x480 in a {room[0]}x{room[1]} stage: whole pixels show {shown["integer"][:2]}, '
                 f'not the sharp picture {shown["sharp"][:2]}')
    browser.engine.clear_viewport()


# The layout shifts of the page as it loads (none within half a second of an input count).
WATCH_SHIFTS = '''
window.ringTestShift = 0;
new PerformanceObserver((list) => {
  for (const shift of list.getEntries()) {
    if (!shift.hadRecentInput) ringTestShift += shift.value;
  }
}).observe({type: 'layout-shift', buffered: true});
'''


def check_layout_shift(browser, base):
    """Nothing moves while a page loads: the picture's box is kept before the program starts, and the
    controls wait for the keys above them; on a slow network too, where the page is painted early."""
    driver = browser.driver
    script = browser.engine.add_script(WATCH_SHIFTS)
    driver.execute_cdp_cmd('Network.enable', {})
    driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})  # the network's pace, not the copy's
    driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
        'offline': False, 'latency': 150, 'downloadThroughput': -1, 'uploadThroughput': -1})
    try:
        for width, height, ratio in ((390, 844, 3), (1920, 1080, 1)):
            driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': ratio > 1})
            for program, scaling in (('ringview', 'sharp'), ('ringdrift', 'sharp'), ('ringview', 'integer')):
                where = f'layout shift: {program} at {width}x{height} ({scaling})'
                if not browser.open(page_url(base, program, raw=f'clock={CLOCK}&scaling={scaling}')):
                    fail(f'{where}: it never started')
                    continue
                shift = driver.execute_script('return ringTestShift')
                if shift > 0.02:
                    fail(f'{where}: moves by {shift:.3f} as it loads')
    finally:
        driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': False, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
        driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': False})
        driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        browser.engine.remove_script(script)


# The text of the message box where it is drawn: for each line box of its
# text, whether the element at its middle is the box's own.
NOTICE_SEEN = '''
const notice = document.getElementById('notice');
const seen = [];
for (const p of notice.querySelectorAll('p:not([hidden])')) {
  const range = document.createRange();
  range.selectNodeContents(p);
  for (const r of range.getClientRects()) {
    const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    seen.push(notice.contains(at) && r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth);
  }
}
return [notice.innerText, seen];
'''


def check_messages(browser, base):
    """Every bad parameter's message, in full view on a phone and a desktop,
    without a status number, with a way to start again and to start fresh."""
    cases = [
        ('keys=%7BNope%7D', 'unknown key {Nope}'),
        ('keys=ab%7BEnter', 'unterminated'),
        ('clock=25:00:00.00', 'clock'),
        ('adapter=cga', 'adapter'),
        ('keys=%7Bshot:a.png%7D', 'not available in the browser'),
        ('adapter=none', 'MCGA or VGA graphics required'),
        ('keys=a%00b', 'parameter keys of this link holds a NUL character (at position 2)'),
        ('adapter=vga%00x', 'parameter adapter of this link holds a NUL'),
        ('clock=12%0000:00:00.00', 'parameter clock of this link holds a NUL'),
    ]
    driver = browser.driver
    for asked in ((390, 844, 3), (1280, 720, 1)):
        width, height, _ = browser.engine.set_viewport(*asked)
        for query, text in cases:
            driver.get(page_url(base, 'ringview', raw=query))
            wait_until(lambda: driver.find_element(By.ID, 'screen').get_attribute('data-ended'), 10)
            shown, seen = driver.execute_script(NOTICE_SEEN)
            where = f'ringview?{query} at {width}x{height}'
            if text not in shown:
                fail(f'{where}: message {shown!r}, expected one with {text!r}')
            if re.search(r'status|\(\d+\)', shown):
                fail(f'{where}: the message mentions a status: {shown!r}')
            if not seen or not all(seen):
                fail(f'{where}: the message is not in full view ({seen})')
            browser.console_errors()  # the page reports, it does not fail
    browser.engine.clear_viewport()
    driver.find_element(By.ID, 'start-fresh').click()
    if not wait_until(lambda: driver.find_element(By.ID, 'screen').get_attribute('data-played'), 10) or \
            urllib.parse.urlparse(driver.current_url).query:
        fail(f'"Start fresh" opened {driver.current_url}, not the page without its parameters')
    # A key script of 300 KB is read and played.
    long_keys = '{Left}' * 50000
    shot = browser.open(page_url(base, 'ringview', long_keys, CLOCK))
    if not shot or difference(decoded(shot), headless_screen('ringview', '', CLOCK)):
        fail(f'a key script of {len(long_keys)} characters was not played: '
             f'{driver.find_element(By.ID, "notice").text!r}')
    for error in browser.console_errors():
        fail(f'the long key script: console error {error}')
    # In a browser whose WebAssembly has no vector instructions: what it lacks.
    added = browser.engine.add_script('WebAssembly.validate = () => false;')
    try:
        driver.get(page_url(base, 'ringview', '', CLOCK))
        message = wait_until(lambda: driver.find_element(By.ID, 'message').text, 10)
    finally:
        browser.engine.remove_script(added)
    if not message or 'vector instructions' not in message:
        fail(f'ringview without vector instructions: message {message!r}')
    for error in browser.console_errors():
        fail(f'ringview without vector instructions: console error {error}')
    # Opened as a file, where browsers load no WebAssembly: how to serve it.
    driver.get('file://' + os.path.abspath(os.path.join(WEB_DIR, 'ringview.html')))
    message = wait_until(lambda: driver.find_element(By.ID, 'message').text, 10)
    if not message or 'needs a web server' not in message:
        fail(f'ringview.html as a file: message {message!r}')
    for error in browser.console_errors():
        fail(f'ringview.html as a file: console error {error}')


def main():
    server, base = serve(WEB_DIR)
    browser = Browser()
    try:
        driver = browser.driver
        # Pictures at whole factors of their own size where they fit, never resampled, and else as wide as
        # the page, which never scrolls sideways.
        for asked in ((1024, 800, 1), (320, 640, 2)):
            width, height, ratio = browser.engine.set_viewport(*asked)
            if width != asked[0]:
                leave_out(f'index.html at {asked[0]} across', f'{width} across is the nearest this engine\'s window comes')
            driver.get(base + '/index.html')
            wait_until(lambda: driver.execute_script('return [...document.images].every((i) => i.complete)'), 10)
            for error in browser.console_errors():
                fail(f'index.html: console error {error}')
            for name, shown, right, own in driver.execute_script(
                    'return [...document.images].map((i) => [i.src, i.getBoundingClientRect().width * devicePixelRatio,'
                    ' i.getBoundingClientRect().right, i.naturalWidth]);'):
                if not own or (shown % own if asked[0] == 1024 else right > width):
                    fail(f'index.html at {width} across shows {name} at {shown} device pixels, its own {own}')
            across = driver.execute_script('return document.documentElement.scrollWidth')
            if across > width:
                fail(f'index.html at {width} across is {across} across')
        browser.engine.clear_viewport()
        check_screens(browser, base)
        check_typed_keys(browser, base)
        check_drift_link(browser, base)
        check_copy_link(browser, base)
        check_fullscreen(browser, base)
        check_picture_sizes(browser, base)
        check_small_stage(browser, base)
        if needs_devtools(browser, 'the layout shift on a slow network'):
            check_layout_shift(browser, base)
        check_messages(browser, base)
    finally:
        browser.close()
        server.shutdown()
    print(f'{len(SCREENS)} screens, typed keys, links and messages: {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
