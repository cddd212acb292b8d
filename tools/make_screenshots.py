#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Makes the site's screenshots under data/screenshots/ (those the manifest
names for install prompts): ringview's page in headless Chromium, narrow as a
phone in portrait (390x844) and wide as a desktop (1280x800), showing the
difference of cubes at zoom 7 in 640x480. Needs `make web` first.

Usage: tools/make_screenshots.py [SITE_DIR]   (default: build-web/site)"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'browser'))
from local_chromium import serve, start_chromium  # noqa: E402

site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build-web', 'site')
server, base = serve(site)
profile = tempfile.mkdtemp()
driver = start_chromium(profile)
try:
    for name, width, height in (('narrow', 390, 844), ('wide', 1280, 800)):
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                               {'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': name == 'narrow'})
        driver.get(f'{base}/ringview.html?clock=07:30:15.25&keys=v-h%7BEnter%7D7%7BEnter%7D')
        deadline = time.time() + 30
        while not driver.execute_script('return document.getElementById("screen").dataset.played') and \
                time.time() < deadline:
            time.sleep(0.1)
        driver.execute_script('document.activeElement.blur()')
        shot = os.path.join(profile, f'{name}.png')
        driver.save_screenshot(shot)
        # 256 colours are enough for the page's few, without dithering.
        subprocess.run(['convert', shot, '-strip', '+dither', '-colors', '256', f'PNG8:{ROOT}/data/screenshots/{name}.png'],
                       check=True)
finally:
    driver.quit()
    server.shutdown()
    shutil.rmtree(profile, ignore_errors=True)
