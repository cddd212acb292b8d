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


class _Files(http.server.SimpleHTTPRequestHandler):
    """Static files, quietly, for request lines up to a megabyte (links with
    long key scripts): the standard handler refuses more than 64 KB."""

    def log_message(self, *args):
        pass

    def handle_one_request(self):
        self.raw_requestline = self.rfile.readline(1 << 20)
        if not self.raw_requestline:
            self.close_connection = True
            return
        if self.parse_request():
            getattr(self, 'do_' + self.command, lambda: self.send_error(501))()
            self.wfile.flush()


def serve(directory):
    """Serves `directory` from a free port; returns the server and its base URL."""
    handler = functools.partial(_Files, directory=directory)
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
