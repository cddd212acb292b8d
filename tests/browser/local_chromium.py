# SPDX-License-Identifier: GPL-2.0-or-later
"""Headless Chromium and a static server on 127.0.0.1, for the browser tests and benchmarks."""

import functools
import http.server
import os
import shutil
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMEDRIVER = shutil.which('chromedriver') or '/usr/bin/chromedriver'


def serve(directory):
    """Serves `directory` from a free port; returns the server and its base URL."""
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=directory)
    handler.func.log_message = lambda *args: None
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f'http://127.0.0.1:{server.server_address[1]}'


def start_chromium(profile, console_log=False):
    """Headless Chromium with a fresh profile in `profile`, kept off the network.

    The sandbox needs an ordinary user: only root runs without it."""
    options = webdriver.ChromeOptions()
    for arg in ('--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--window-size=1024,800',
                f'--user-data-dir={profile}'):
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    if console_log:
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
