# SPDX-License-Identifier: GPL-2.0-or-later
"""Headless Chromium and a static server on 127.0.0.1, for the browser tests and benchmarks."""

import functools
import http.server
import io
import os
import shutil
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMEDRIVER = shutil.which('chromedriver') or '/usr/bin/chromedriver'


class _Files(http.server.SimpleHTTPRequestHandler):
    """Static files, quietly, for request lines up to a megabyte (links with
    long key scripts): the standard handler refuses more than 64 KB. Every
    page gets the script `inject` first in its head (the test's probes, there
    before the page's own scripts in every engine); with `no_store`, nothing
    is kept in the browser's HTTP cache."""
    inject = ''
    no_store = False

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


    def end_headers(self):
        if self.no_store:
            self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if not self.inject or not path.endswith('.html') or not os.path.isfile(path):
            return super().send_head()
        with open(path, 'rb') as f:
            page = f.read().replace(b'<head>', b'<head><script>' + self.inject.encode() + b'</script>', 1)
        self.send_response(200)
        self.send_header('Content-Type', 'text/html; charset=utf-8')
        self.send_header('Content-Length', str(len(page)))
        self.end_headers()
        return io.BytesIO(page)


def serve(directory, inject='', no_store=False):
    """Serves `directory` from a free port; returns the server and its base URL."""
    handler = functools.partial(type('Files', (_Files,), {'inject': inject, 'no_store': no_store}),
                                directory=directory)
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
