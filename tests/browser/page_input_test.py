#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The pages driven as their users drive them, in a headless browser.

Usage: page_input_test.py RINGVIEW RINGDRIFT WEB_DIR

A phone (390x844, three device pixels per CSS pixel, touch) driven by touch
events alone, and a desktop driven by mouse clicks, use the on-screen keys
to reach the screen of a native headless run; the wheel steps the zoom;
the zoom entry's field takes the phone's keyboard; every on-screen key is
at least 44x44 CSS pixels, beside or below the picture; a tap ends ringdrift;
the PC keys typed on the picture come back through "Copy link" while the
browser keeps its own; a screen reader gets the panel and the picture's
label; a key ends a link's endless key script; a hidden
page runs no closing waits and draws nothing; and the screen is kept awake
while the program goes on by itself in view. Exits 77 when the engine
(engines.py) or Selenium is missing.
"""

import re
import sys
import time

from engines import leave_out
from page_support import (CANVAS_NOW, CLOCK, Browser, arguments, copy_link, decoded, difference, fail, failures,
                          headless_screen, link_keys, page_url, serve, wait_until)
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

RINGVIEW, RINGDRIFT, WEB_DIR = arguments()

# The middle of the visible element: an on-screen key by its data-key, or
# any element by id; null when it is not shown.
CENTRE = '''
const [key, id] = arguments;
const all = key !== null ? [...document.querySelectorAll(`button[data-key="${CSS.escape(key)}"]`)]
                         : [document.getElementById(id)];
const shown = all.find((e) => e && e.offsetParent !== null);
if (!shown) return null;
shown.scrollIntoView({block: 'nearest'});
const r = shown.getBoundingClientRect();
return [r.left + r.width / 2, r.top + r.height / 2];
'''


def use_phone(driver, width=390, height=844):
    driver.engine.set_viewport(width, height, 3)


def use_desktop(driver, width=1280, height=800):
    driver.engine.set_viewport(width, height, 1)


def centre(driver, key=None, element=None):
    return driver.execute_script(CENTRE, key, element)


def tap(driver, point):
    """A finger's tap, or where the engine has no touch a mouse's click."""
    if driver.engine.touch:
        driver.engine.tap(point)
    else:
        driver.engine.click(point)


def click(driver, point):
    driver.engine.click(point)


def said(driver):
    return driver.execute_script('return document.getElementById("said").textContent')


def entry_open(driver):
    return driver.find_element(By.ID, 'picture').get_attribute('data-entry') == 'open'


def check_on_screen_keys(browser, base, press, name):
    """Zoom 20, cubes, difference, one step up, all by on-screen keys."""
    driver = browser.driver
    if not browser.open(page_url(base, 'ringview', clock=CLOCK)):
        fail(f'{name}: ringview never started')
        return
    for keys, then in ((['{Enter}'], entry_open), (['2', '0'], lambda d: '?20' in said(d)),
                       (['{Enter}'], lambda d: not entry_open(d)), (['h', '-', '{Up}'], None)):
        for key in keys:
            point = centre(driver, key)
            if not point:
                fail(f'{name}: no on-screen key {key} shown')
                return
            press(driver, point)
        if then and not wait_until(lambda: then(driver), 10):
            fail(f'{name}: no change after {keys} (the screen reader has {said(driver)!r})')
            return
    want = headless_screen('ringview', '{Enter}20{Enter}h-{Up}', CLOCK)
    if not wait_until(lambda: difference(decoded(driver.execute_script(CANVAS_NOW)), want) is None):
        fail(f'{name}: {difference(decoded(driver.execute_script(CANVAS_NOW)), want)}')
    keys = re.sub(r'\{wait:\d+\}', '', link_keys(copy_link(browser)))
    if keys != '{Enter}20{Enter}h-{Up}':
        fail(f'{name}: Copy link recorded {keys!r}')
    # What a screen reader gets: the panel as written, and the picture's label.
    label = driver.find_element(By.ID, 'picture').get_attribute('aria-label')
    if label != 'ringview: the difference of cubes at zoom 21':
        fail(f'{name}: the picture is labelled {label!r}')
    if 'ZOOM = 21' not in said(driver) or '- = difference' not in said(driver):
        fail(f'{name}: the screen reader has {said(driver)!r}')


def check_entry_field(browser, base):
    """The zoom entry's field: what the phone's keyboard types there goes to
    the program as keys."""
    driver = browser.driver
    if not browser.open(page_url(base, 'ringview', clock=CLOCK)):
        fail('ringview never started')
        return
    tap(driver, centre(driver, '{Enter}'))
    if not wait_until(lambda: entry_open(driver), 10):
        fail('the zoom entry did not open')
        return
    tap(driver, centre(driver, element='entry'))
    mode = driver.execute_script('return document.getElementById("entry").inputMode')
    if mode != 'decimal':
        fail(f'the zoom entry\'s field has inputmode {mode!r}')
    driver.engine.insert_text(driver.find_element(By.ID, 'entry'), '20')
    tap(driver, centre(driver, '{Enter}'))
    want = headless_screen('ringview', '{Enter}20{Enter}', CLOCK)
    if not wait_until(lambda: difference(decoded(driver.execute_script(CANVAS_NOW)), want) is None):
        fail(f'the zoom entry\'s field: {difference(decoded(driver.execute_script(CANVAS_NOW)), want)}')


def check_key_sizes(browser, base):
    """Every on-screen key, in each panel, at least 44x44 CSS pixels."""
    driver = browser.driver
    sizes = 'return [...document.querySelectorAll("button[data-key]")].filter((b) => b.offsetParent)' \
            '.map((b) => [b.dataset.key, b.getBoundingClientRect().width, b.getBoundingClientRect().height]);'
    for program, keys, opened in (('ringview', '', None), ('ringview', '{Enter}', None),
                                  ('ringdrift', '', 'keys-toggle')):
        if not browser.open(page_url(base, program, keys, CLOCK)):
            fail(f'{program} keys={keys!r} never started')
            continue
        if opened:
            tap(driver, centre(driver, element=opened))
        shown = driver.execute_script(sizes)
        if len(shown) < 13:
            fail(f'{program} keys={keys!r}: only {len(shown)} on-screen keys shown')
        for key, width, height in shown:
            if width < 44 or height < 44:
                fail(f'{program} keys={keys!r}: the key {key} is {width}x{height}')
    # The keys are beside or below the picture, never over it.
    overlap = '''const p = document.getElementById('picture').getBoundingClientRect();
      return [...document.querySelectorAll('button[data-key]')].filter((b) => b.offsetParent).some((b) => {
        const r = b.getBoundingClientRect();
        return r.left < p.right && r.right > p.left && r.top < p.bottom && r.bottom > p.top; });'''
    for width, height in ((390, 844), (844, 390)):
        use_phone(driver, width, height)
        if browser.open(page_url(base, 'ringview', clock=CLOCK)) and driver.execute_script(overlap):
            fail(f'at {width}x{height} an on-screen key lies over the picture')


def check_ringdrift_tap(browser, base):
    driver = browser.driver
    if not browser.open(page_url(base, 'ringdrift', clock=CLOCK)):
        fail('ringdrift never started')
        return
    tap(driver, centre(driver, element='picture'))
    if not wait_until(lambda: driver.find_element(By.ID, 'screen').get_attribute('data-ended') == '0', 10):
        fail('a tap on the picture did not end ringdrift')


def check_wheel(browser, base):
    """Two notches up and one down over the picture: two steps up, one down."""
    driver = browser.driver
    if not browser.open(page_url(base, 'ringview', clock=CLOCK)):
        fail('ringview never started')
        return
    point = centre(driver, element='picture')
    for delta in (-100, -100, 100):
        driver.engine.wheel(point, delta)
        time.sleep(0.1)
    want = headless_screen('ringview', '{Up}{Up}{Down}', CLOCK)
    if not wait_until(lambda: difference(decoded(driver.execute_script(CANVAS_NOW)), want) is None):
        fail(f'wheel: {difference(decoded(driver.execute_script(CANVAS_NOW)), want)}')


# The PC's keys as the browser names them, as the key script writes them.
PC_KEYS = [(Keys.BACKSPACE, '{Backspace}'), (Keys.TAB, '{Tab}'), (Keys.ESCAPE, '{Esc}'), ('~', '~'),
           (Keys.F1, '{F1}'), (Keys.F2, '{F2}'), (Keys.F3, '{F3}'), (Keys.F4, '{F4}'), (Keys.F7, '{F7}'),
           (Keys.F8, '{F8}'), (Keys.F9, '{F9}'), (Keys.F10, '{F10}'), (Keys.HOME, '{Home}'), (Keys.END, '{End}'),
           (Keys.PAGE_UP, '{PgUp}'), (Keys.PAGE_DOWN, '{PgDn}'), (Keys.INSERT, '{Ins}'), (Keys.DELETE, '{Del}'),
           (Keys.LEFT, '{Left}'), (Keys.RIGHT, '{Right}')]
# The browser's own: neither taken by the page nor typed into the program.
# (F5 would reload the page under the test.)
BROWSER_KEYS = [Keys.F6, Keys.F11, Keys.F12]
SEEN_KEYS = '''window.ringTestKeys = [];
addEventListener('keydown', (e) => ringTestKeys.push([e.key, e.defaultPrevented]));'''


def check_pc_keys(browser, base):
    """The PC's keys typed on the picture come back through Copy link; the
    browser's own keys and Ctrl combinations stay the browser's."""
    driver = browser.driver
    if not browser.open(page_url(base, 'ringview', clock=CLOCK)):
        fail('ringview never started')
        return
    driver.execute_script(SEEN_KEYS)
    picture = driver.find_element(By.ID, 'picture')
    picture.click()
    for typed, _ in PC_KEYS:
        picture.send_keys(typed)
    for typed in BROWSER_KEYS:
        picture.send_keys(typed)
    picture.send_keys(Keys.CONTROL + 'h')
    time.sleep(0.5)
    keys = re.sub(r'\{wait:\d+\}', '', link_keys(copy_link(browser)))
    want = ''.join(script for _, script in PC_KEYS)
    if keys != want:
        fail(f'PC keys: Copy link recorded {keys!r}, not {want!r}')
    taken = [key for key, prevented in driver.execute_script('return ringTestKeys') if prevented]
    for key in ('F6', 'F11', 'F12', 'h', 'Control'):
        if key in taken:
            fail(f'the page took the browser\'s key {key}')


def check_endless_script(browser, base):
    """A key ends the playback of a script that would never end, and is delivered."""
    driver = browser.driver
    driver.get(page_url(base, 'ringdrift', '{wait:1000000000}', CLOCK))
    picture = wait_until(lambda: driver.find_element(By.ID, 'picture'))
    time.sleep(1)
    picture.click()
    picture.send_keys('q')
    if not wait_until(lambda: driver.find_element(By.ID, 'screen').get_attribute('data-ended') == '0', 10):
        fail('q did not end ringdrift while its endless key script played')


# Counts what the page does from now on, hidden or shown.
COUNT_WORK = '''window.ringTestWork = {waits: 0, frames: 0};
const page = Module.ringPage, wait = page.waitForKey, show = page.showPicture;
page.waitForKey = (ms) => { if (document.hidden) ++ringTestWork.waits; return wait(ms); };
page.showPicture = (...a) => { if (document.hidden) ++ringTestWork.frames; return show(...a); };'''


def check_hidden_page(browser, base):
    """Another tab over ringdrift: no closing wait runs, nothing is drawn;
    shown again, it draws on."""
    driver = browser.driver
    if not browser.open(page_url(base, 'ringdrift', clock=CLOCK)):
        fail('ringdrift never started')
        return
    driver.execute_script(COUNT_WORK)
    covered = driver.engine.cover()
    if not wait_until(lambda: driver.execute_script('return document.hidden'), 5):
        fail('the page is not hidden under another tab')
    time.sleep(2.5)
    work = driver.execute_script('return ringTestWork')
    # One wait may begin as the page is hidden; it then lasts until shown.
    if work['waits'] > 1 or work['frames'] > 1:
        fail(f'hidden ringdrift: {work["waits"]} closing waits and {work["frames"]} frames')
    close_other = driver.engine.uncover(covered)
    before = driver.execute_script(CANVAS_NOW)
    if not wait_until(lambda: driver.execute_script(CANVAS_NOW) != before, 10):
        fail('ringdrift does not draw on once shown again')
    close_other()


# Every screen wake lock the page takes, kept for the test to look at.
WATCH_LOCKS = '''
if (navigator.wakeLock) {
  window.ringTestLocks = [];
  const request = navigator.wakeLock.request.bind(navigator.wakeLock);
  navigator.wakeLock.request = (type) => request(type).then((lock) => { ringTestLocks.push(lock); return lock; });
}
'''
AWAKE = 'return ringTestLocks.filter((lock) => !lock.released).length'
# Whether the browser grants a page in view a screen wake lock at all (let go at once).
GRANTED = '''const done = arguments[0];
if (!navigator.wakeLock) done('no Screen Wake Lock API');
else navigator.wakeLock.request('screen').then((lock) => lock.release().then(() => done(null)), (e) => done(String(e)));'''


def check_awake(browser, base):
    """The screen is kept awake while ringdrift drifts in view, taken again when it is shown again,
    let go at its end; in ringview only while auto-zoom runs; without the API nothing breaks."""
    driver = browser.driver
    if not browser.open(page_url(base, 'ringdrift', clock=CLOCK)):
        fail('awake: ringdrift never started')
        return
    refused = driver.execute_async_script(GRANTED)
    if refused:
        leave_out('the screen kept awake', f'this engine grants no page a screen wake lock: {refused}')
        return
    script = browser.engine.add_script(WATCH_LOCKS)
    try:
        if not browser.open(page_url(base, 'ringdrift', clock=CLOCK)):
            fail('awake: ringdrift never started')
            return
        if wait_until(lambda: driver.execute_script(AWAKE), 10) != 1:
            fail('awake: ringdrift drifts with the screen let to sleep')
        covered = driver.engine.cover()
        wait_until(lambda: driver.execute_script('return document.hidden'), 5)
        driver.engine.uncover(covered)()
        if not wait_until(lambda: driver.execute_script('return !document.hidden && ringTestLocks.length >= 2 && '
                                                        'ringTestLocks[0].released') and
                          driver.execute_script(AWAKE) == 1, 10):
            fail('awake: ringdrift shown again does not keep the screen awake again')
        driver.find_element(By.ID, 'picture').send_keys('x')
        if not wait_until(lambda: driver.find_element(By.ID, 'screen').get_attribute('data-ended') == '0', 10) or \
                not wait_until(lambda: driver.execute_script(AWAKE) == 0, 10):
            fail('awake: the screen is kept awake after ringdrift has ended')
        if not browser.open(page_url(base, 'ringview', clock=CLOCK)):
            fail('awake: ringview never started')
            return
        picture = driver.find_element(By.ID, 'picture')
        steps = (('', 0, 'before auto-zoom'), ('a', 1, 'during auto-zoom'), (Keys.ARROW_UP, 0, 'after auto-zoom'))
        for key, held, when in steps:
            if key:
                picture.send_keys(key)
            # Auto-zoom draws picture after picture: held all along once it has begun.
            if not wait_until(lambda: driver.execute_script(AWAKE) == held, 10) or \
                    (held and driver.execute_script('return ringTestLocks.length') != 1):
                fail(f'awake: ringview {when}: {driver.execute_script(AWAKE)} locks held')
    finally:
        browser.engine.remove_script(script)


def check_without_wake_lock(browser, base):
    """Without the Screen Wake Lock API, ringdrift draws as ever."""
    script = browser.engine.add_script('delete Navigator.prototype.wakeLock;')
    try:
        shot = browser.open(page_url(base, 'ringdrift', '5', CLOCK))
        if not shot or difference(decoded(shot), headless_screen('ringdrift', '5', CLOCK)):
            fail('awake: without a wake lock ringdrift does not draw as it should')
    finally:
        browser.engine.remove_script(script)


def main():
    server, base = serve(WEB_DIR)
    browser = Browser()
    try:
        driver = browser.driver
        use_phone(driver)
        if browser.engine.touch:
            check_on_screen_keys(browser, base, tap, 'phone by touch')
        check_entry_field(browser, base)
        if browser.engine.touch:
            check_ringdrift_tap(browser, base)
        else:
            leave_out('the on-screen keys and ringdrift by touch', 'no touch input in this engine\'s driver')
        check_key_sizes(browser, base)
        use_desktop(driver)
        check_on_screen_keys(browser, base, click, 'desktop by mouse')
        check_wheel(browser, base)
        check_pc_keys(browser, base)
        check_endless_script(browser, base)
        check_hidden_page(browser, base)
        check_awake(browser, base)
        check_without_wake_lock(browser, base)
        for error in browser.console_errors():
            fail(f'console error {error}')
    finally:
        browser.close()
        server.shutdown()
    print(f'touch, mouse, wheel, keys and a hidden page: {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
