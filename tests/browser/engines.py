# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser engines the page tests run in, each behind one Selenium driver.

RINGTEST_ENGINE picks the engine: chromium (headless Chromium through
chromedriver), firefox (headless Firefox ESR over Marionette) or webkit
(WebKitGTK's MiniBrowser through WebKitWebDriver, on a private Xvfb). What
the tests need beyond W3C WebDriver (a phone's screen, touch, a covering
tab, no network, downloads) is asked of the engine here; where an engine
cannot do it, the test leaves that part out and says so (`leave_out`)."""

import glob
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

from local_chromium import CHROMEDRIVER, start_chromium
from marionette import MarionetteConnection
from selenium import webdriver
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions.wheel_input import WheelInput
from selenium.webdriver.remote.remote_connection import RemoteConnection

ENGINE = os.environ.get('RINGTEST_ENGINE', 'chromium')
FIREFOX = shutil.which('firefox-esr') or shutil.which('firefox')
WEBKIT_DRIVER = shutil.which('WebKitWebDriver')
MINIBROWSER = next(iter(sorted(glob.glob('/usr/lib/*/webkit2gtk-4.*/MiniBrowser'))), None)
XVFB = shutil.which('Xvfb')
LEFT_OUT = []
RemoteConnection.set_timeout(60)  # a driver that never answers fails the test, never hangs it


def missing():
    """Why ENGINE cannot run here, or None."""
    needed = {'chromium': ((shutil.which('chromium'), CHROMEDRIVER), 'chromium or chromium-driver'),
              'firefox': ((FIREFOX,), 'firefox-esr'),
              'webkit': ((WEBKIT_DRIVER, MINIBROWSER, XVFB), 'webkit2gtk-driver (its MiniBrowser) or xvfb')}
    if ENGINE not in needed:
        return f'no engine {ENGINE!r} (chromium, firefox or webkit)'
    tools, packages = needed[ENGINE]
    if not all(tool and os.path.exists(tool) for tool in tools):
        return f'{packages} is not installed'
    return None


def leave_out(what, why):
    """Says once that this engine's run leaves `what` out."""
    if what not in LEFT_OUT:
        LEFT_OUT.append(what)
        print(f'LEFT OUT in {ENGINE}: {what} ({why})')


# Errors the page reports and throws, kept over navigations in the tab's
# session storage, for the engines whose driver gives no console log.
ERROR_LOG = '''
(() => {
  const keep = (text) => {
    try {
      const log = JSON.parse(sessionStorage.getItem('ringTestErrors') || '[]');
      log.push(String(text));
      sessionStorage.setItem('ringTestErrors', JSON.stringify(log));
    } catch (e) { /* no storage: nothing to keep */ }
  };
  const error = console.error.bind(console);
  console.error = (...a) => { keep(a.join(' ')); error(...a); };
  // A resize seen a frame late is the engine's note (WebKit's), not the page's error.
  addEventListener('error', (e) => /^ResizeObserver loop/.test(e.message) ||
                   keep(e.message || `${e.target && e.target.src} did not load`), true);
  addEventListener('unhandledrejection', (e) => keep(`unhandled rejection ${e.reason}`));
})();
'''
# Scripts a test adds for every page from now on (`Engine.add_script`), run
# first in each page, for the engines without the DevTools protocol's call.
ADDED_SCRIPTS = '''
(() => {
  let added = {};
  try { added = JSON.parse(localStorage.getItem('ringTestScripts') || '{}'); } catch (e) { /* none */ }
  for (const source of Object.values(added)) (0, eval)(source);
})();
'''
ADD_SCRIPT = '''const added = JSON.parse(localStorage.getItem('ringTestScripts') || '{}');
const key = String(Date.now() + Math.random());
added[key] = arguments[0];
localStorage.setItem('ringTestScripts', JSON.stringify(added));
return key;'''
REMOVE_SCRIPT = '''const added = JSON.parse(localStorage.getItem('ringTestScripts') || '{}');
delete added[arguments[0]];
localStorage.setItem('ringTestScripts', JSON.stringify(added));'''
TAKE_ERRORS = '''const log = JSON.parse(sessionStorage.getItem('ringTestErrors') || '[]');
sessionStorage.removeItem('ringTestErrors');
return log;'''


def _free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def _wait_for(condition, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise RuntimeError(f'{ENGINE}: {what} within {seconds} s')


class Engine:
    """A browser with a fresh profile; `driver` is its Selenium WebDriver."""
    touch = True           # touch input
    device_ratio = True    # a phone's device pixels per CSS pixel
    saves_downloads = True  # downloads saved into a folder
    offline = True         # the network switched off (beside the server gone)
    installability = True  # the browser's own installability check
    clipboard = True  # the page's clipboard written and read back without asking

    def __init__(self, downloads=None):
        self.profile = tempfile.mkdtemp()
        self.download_folder = downloads
        self.driver = None
        self.wheels = 0

    def set_viewport(self, width, height, ratio=1):
        """A viewport of about width x height CSS pixels at `ratio` device pixels
        each (a phone's, with touch, above 1): returns the (width, height,
        ratio) it got, as near as the engine's windows come."""
        return self._window_for_viewport(width, height) + [1]

    def clear_viewport(self):
        self._window_for_viewport(1024, 800)

    def _window_for_viewport(self, width, height):
        """The window resized until its viewport is width x height, or as near as it can come."""
        inner = self.driver.execute_script('return [innerWidth, innerHeight]')
        for _ in range(3):
            if inner == [width, height]:
                break
            rect = self.driver.get_window_rect()
            self.driver.set_window_rect(width=rect['width'] + width - inner[0],
                                        height=rect['height'] + height - inner[1])
            if self.driver.get_window_rect() == rect:
                break  # the window is as small as it gets
            try:
                inner = _wait_for(lambda: (lambda now: now != inner and now)(
                    self.driver.execute_script('return [innerWidth, innerHeight]')), 5, 'resized')
            except RuntimeError:
                break  # as near as it comes
        return inner

    def click(self, point):
        """A left mouse click at `point` (CSS pixels in the viewport)."""
        self._press(PointerInput(interaction.POINTER_MOUSE, 'mouse'), point)

    def tap(self, point):
        self._press(PointerInput(interaction.POINTER_TOUCH, 'finger'), point)

    def _press(self, pointer, point):
        actions = ActionBuilder(self.driver, mouse=pointer)
        actions.pointer_action.move_to_location(round(point[0]), round(point[1]))
        actions.pointer_action.pointer_down()
        actions.pointer_action.pointer_up()
        actions.perform()

    def wheel(self, point, delta):
        """One wheel notch of `delta` CSS pixels down (negative: up) over `point`."""
        # A wheel of its own for each notch: WebKitWebDriver keeps a wheel's
        # travel between actions and sends only the change.
        self.wheels += 1
        actions = ActionBuilder(self.driver, wheel=WheelInput(f'wheel{self.wheels}'))
        actions.wheel_action.scroll(x=round(point[0]), y=round(point[1]), delta_x=0, delta_y=delta)
        actions.perform()

    def insert_text(self, element, text):
        """Text into the focused field, as a phone's keyboard gives it."""
        element.send_keys(text)

    def new_tab(self):
        """A new tab in view, where the commands go from now on."""
        self.driver.switch_to.new_window('tab')

    def cover(self):
        """Another tab over this one; returns what `uncover` needs."""
        own = self.driver.current_window_handle
        self.driver.switch_to.new_window('tab')
        return own, self.driver.current_window_handle

    def uncover(self, covered):
        own, other = covered
        self.driver.switch_to.window(own)
        return lambda: (self.driver.switch_to.window(other), self.driver.close(), self.driver.switch_to.window(own))

    devtools = False  # Chromium's DevTools protocol

    def add_script(self, source):
        """Runs `source` first in every page of the current page's origin from
        now on (its pages come from page_support.serve); returns what
        `remove_script` needs."""
        return self.driver.execute_script(ADD_SCRIPT, source)

    def remove_script(self, added):
        self.driver.execute_script(REMOVE_SCRIPT, added)

    def console_errors(self):
        return self.driver.execute_script(TAKE_ERRORS)

    def go_offline(self):
        pass

    def go_online(self):
        pass

    def installability_errors(self):
        return None

    def quit(self):
        try:
            if self.driver:
                self.driver.quit()
        finally:
            self._stop()
            shutil.rmtree(self.profile, ignore_errors=True)

    def _stop(self):
        pass


class Chromium(Engine):
    def __init__(self, downloads=None):
        super().__init__(downloads)
        self.driver = start_chromium(self.profile, console_log=True)
        if downloads:
            self.driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})

    def set_viewport(self, width, height, ratio=1):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': width, 'height': height, 'deviceScaleFactor': ratio,
                                     'mobile': ratio > 1})
        self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': ratio > 1, 'maxTouchPoints': 5})
        return [width, height, ratio]

    def clear_viewport(self):
        self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': False})
        self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def tap(self, point):
        x, y = point
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent',
                                    {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def click(self, point):
        x, y = point
        for kind in ('mousePressed', 'mouseReleased'):
            self.driver.execute_cdp_cmd('Input.dispatchMouseEvent',
                                        {'type': kind, 'x': x, 'y': y, 'button': 'left', 'clickCount': 1})

    def wheel(self, point, delta):
        self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {'type': 'mouseWheel', 'x': point[0], 'y': point[1],
                                                                 'deltaX': 0, 'deltaY': delta})

    def insert_text(self, element, text):
        self.driver.execute_cdp_cmd('Input.insertText', {'text': text})

    # Headless Chromium keeps a tab shown when the driver switches away: the
    # other tab is activated by the DevTools protocol.
    def cover(self):
        own = self.driver.execute_cdp_cmd('Target.getTargetInfo', {})['targetInfo']['targetId']
        other = self.driver.execute_cdp_cmd('Target.createTarget', {'url': 'about:blank'})['targetId']
        self.driver.execute_cdp_cmd('Target.activateTarget', {'targetId': other})
        return own, other

    def uncover(self, covered):
        own, other = covered
        self.driver.execute_cdp_cmd('Target.activateTarget', {'targetId': own})
        return lambda: self.driver.execute_cdp_cmd('Target.closeTarget', {'targetId': other})

    devtools = True

    def add_script(self, source):
        return self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': source})['identifier']

    def remove_script(self, added):
        self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', {'identifier': added})

    def console_errors(self):
        return [e['message'] for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']

    def go_offline(self):
        self.driver.execute_cdp_cmd('Network.enable', {})
        self.driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})  # only the worker's copy
        self.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})

    def go_online(self):
        self.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': False, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})

    def installability_errors(self):
        return self.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {}).get('installabilityErrors')


# Firefox's preferences: no first-run pages, updates or reports (nothing
# from the network), downloads saved without asking, touch events on.
FIREFOX_PREFS = {
    'marionette.port': 0,  # a free port, written to the profile's MarionetteActivePort
    'browser.shell.checkDefaultBrowser': False,
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.startup.page': 0,
    'browser.aboutwelcome.enabled': False,
    'datareporting.policy.dataSubmissionEnabled': False,
    'datareporting.healthreport.uploadEnabled': False,
    'toolkit.telemetry.reportingpolicy.firstRun': False,
    'app.update.disabledForTesting': True,
    'extensions.update.enabled': False,
    'browser.safebrowsing.update.enabled': False,
    'network.captive-portal-service.enabled': False,
    'network.connectivity-service.enabled': False,
    'browser.download.folderList': 2,
    'browser.download.useDownloadDir': True,
    'browser.download.always_ask_before_handling_new_types': False,
    'browser.download.alwaysOpenPanel': False,
    'dom.w3c_touch_events.enabled': 1,
    'dom.events.testing.asyncClipboard': True,  # the clipboard read back without asking
}


class Firefox(Engine):
    installability = False

    def __init__(self, downloads=None):
        super().__init__(downloads)
        prefs = dict(FIREFOX_PREFS, **({'browser.download.dir': downloads} if downloads else {}))
        with open(os.path.join(self.profile, 'user.js'), 'w') as f:
            for name, value in prefs.items():
                f.write(f'user_pref({json.dumps(name)}, {json.dumps(value)});\n')
        environment = dict(os.environ, MOZ_HEADLESS_WIDTH='3000', MOZ_HEADLESS_HEIGHT='3000')
        self.process = subprocess.Popen(
            [FIREFOX, '--headless', '--marionette', '--remote-allow-system-access', '--no-remote', '--profile', self.profile, '--window-size=1024,800',
             'about:blank'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)
        port_file = os.path.join(self.profile, 'MarionetteActivePort')
        port = int(_wait_for(lambda: os.path.exists(port_file) and open(port_file).read().strip(), 60,
                             'Firefox never opened Marionette'))
        self.connection = MarionetteConnection(port)
        self.driver = webdriver.Remote(command_executor=self.connection, options=webdriver.FirefoxOptions())
        self.driver.set_script_timeout(30)

    def set_viewport(self, width, height, ratio=1):
        self.connection.chrome_script(
            'Components.classes["@mozilla.org/preferences-service;1"].getService(Components.interfaces.nsIPrefBranch)'
            '.setStringPref("layout.css.devPixelsPerPx", String(arguments[0]));', [ratio])
        _wait_for(lambda: self.driver.execute_script('return devicePixelRatio') == ratio, 5,
                  f'the page never had {ratio} device pixels per CSS pixel')
        return self._window_for_viewport(width, height) + [ratio]

    def clear_viewport(self):
        self.set_viewport(1024, 800)

    def go_offline(self):
        self.connection.chrome_script(
            'const io = Components.classes["@mozilla.org/network/io-service;1"].getService(Components.interfaces.nsIIOService);'
            'io.manageOfflineStatus = false; io.offline = true;')

    def go_online(self):
        self.connection.chrome_script(
            'Components.classes["@mozilla.org/network/io-service;1"].getService(Components.interfaces.nsIIOService)'
            '.offline = false;')

    def cover(self):
        """A new tab, selected; the commands stay with the page under it."""
        own = self.driver.current_window_handle
        self.driver.switch_to.new_window('tab')
        other = self.driver.current_window_handle
        self.connection.send('WebDriver:SwitchToWindow', {'handle': own, 'focus': False})
        return own, other

    def uncover(self, covered):
        own, other = covered
        self.driver.switch_to.window(own)
        return lambda: (self.driver.switch_to.window(other), self.driver.close(), self.driver.switch_to.window(own))

    def quit(self):
        """Marionette:Quit within the session: Firefox ends, the profile goes."""
        try:
            self.connection.send('Marionette:Quit', {'flags': ['eForceQuit']})
            self.connection.shut()
        except OSError:
            pass
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKit(Engine):
    touch = False  # WebKitWebDriver's touch actions come as a mouse's
    clipboard = False  # MiniBrowser waits for the user's consent before the page reads it back
    device_ratio = False
    offline = False
    installability = False

    def __init__(self, downloads=None):
        super().__init__(downloads)
        self.xvfb = self.webdriver = None
        try:
            self._start()
        except BaseException:
            self._stop()
            raise

    def _start(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen([XVFB, '-displayfd', str(write), '-screen', '0', '2200x1400x24', '-nolisten',
                                      'tcp'], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as display:
            number = display.readline().strip()
        if not number:
            raise RuntimeError('webkit: Xvfb did not start')
        self.display = f':{number}'
        if self.download_folder:  # where GLib's programs save downloads
            os.makedirs(os.path.join(self.profile, '.config'))
            with open(os.path.join(self.profile, '.config', 'user-dirs.dirs'), 'w') as f:
                f.write(f'XDG_DOWNLOAD_DIR={json.dumps(self.download_folder)}\n')
        environment = dict(os.environ, DISPLAY=self.display, HOME=self.profile,
                           WEBKIT_DISABLE_COMPOSITING_MODE='1', LIBGL_ALWAYS_SOFTWARE='1')
        if os.geteuid() == 0:  # as Chromium: only root runs without the sandbox
            environment['WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS'] = '1'
        port = _free_port()
        self.webdriver = subprocess.Popen([WEBKIT_DRIVER, f'--port={port}'], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL, env=environment)

        def listening():
            try:
                socket.create_connection(('127.0.0.1', port), timeout=1).close()
                return True
            except OSError:
                return False
        _wait_for(listening, 30, 'WebKitWebDriver never listened')
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument('--automation')
        self.driver = webdriver.Remote(command_executor=f'http://127.0.0.1:{port}', options=options)
        self.driver.set_script_timeout(30)
        self.clear_viewport()

    # MiniBrowser's new tab opens behind the page, hidden: a new page in view
    # is a new window, and the page is hidden by minimizing its window.
    def new_tab(self):
        self.driver.switch_to.new_window('window')

    def cover(self):
        rect = self.driver.get_window_rect()
        self.driver.minimize_window()
        return rect

    def uncover(self, covered):
        self.driver.set_window_rect(**covered)
        return lambda: None

    def _stop(self):
        for process in (self.webdriver, self.xvfb):
            if process:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def start(downloads=None):
    """ENGINE, started; `downloads` is the folder its downloads go to."""
    return {'chromium': Chromium, 'firefox': Firefox, 'webkit': WebKit}[ENGINE](downloads)
