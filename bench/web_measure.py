#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser build's costs, in headless Chromium from a local server.

Usage: bench/web_measure.py BUILD_DIR WEB_DIR   (make bench-web)

- the size of each program's .wasm and .js, and the page weight: every file
  of the site (build-web/site), as served and gzipped;
- navigation to the first complete picture (the script played): on a first
  visit, then from the service worker's copy, online and offline;
- one 480x480 ringview picture on the integer, the narrow and the wide real
  path, in the page and in the native headless run of the same keys,
  interleaved: the time of a script of N redraws ('r') less that of the
  script without them, over N, and the page's ratio to native;
- the renderer alone in WebAssembly under Node.js, without and with
  Asyncify (web_render_bench.cpp), against the native ringbench, each as a
  ratio to its own store floor (the picture's byte stores alone);
- what an idle page costs: the renderer's task time over a few seconds in
  which the program waits for a key.
"""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'browser'))
from local_chromium import serve, start_chromium  # noqa: E402

BUILD_DIR, WEB_DIR = sys.argv[1:3]
SITE_DIR = os.path.join(WEB_DIR, 'site')
# Enough redraws that the page's own start, whose time varies by a few
# milliseconds from run to run, weighs little in the time of one.
REDRAWS = 1000
RUNS = 3
PAGE_RUNS = 7

PLAYED_AT = '''
window.addEventListener('ringscriptplayed', () => { window.ringPlayedAt = performance.now(); });
'''


def browser(profile):
    driver = start_chromium(profile)
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': PLAYED_AT})
    driver.execute_cdp_cmd('Performance.enable', {})
    return driver


def played_at(driver, base, program, keys):
    query = urllib.parse.urlencode({'clock': '12:00:00.00', 'keys': keys}, quote_via=urllib.parse.quote)
    driver.get(f'{base}/{program}.html?{query}')
    deadline = time.time() + 60
    while time.time() < deadline:
        at = driver.execute_script('return window.ringPlayedAt || null')
        if at:
            return at
        time.sleep(0.01)
    raise RuntimeError(f'{program} keys={keys!r} never finished')


def site_weight():
    print('Page weight (bytes)                 served    gzipped')
    total = packed = 0
    for top, _, files in sorted(os.walk(SITE_DIR)):
        for name in sorted(files):
            data = open(os.path.join(top, name), 'rb').read()
            size, small = len(data), len(gzip.compress(data, 9))
            total, packed = total + size, packed + small
            print(f'{os.path.relpath(os.path.join(top, name), SITE_DIR):<30} {size:>10} {small:>10}')
    print(f'{"the site, all of it":<30} {total:>10} {packed:>10}')


def first_pictures(base):
    """The first complete picture: a first visit (a new profile each), then kept by the service worker."""
    print('\nNavigation to the first complete picture (ms, best and median of 3)')
    print('program  keys      first visit   service worker   offline')
    for program, keys in (('ringview', ''), ('ringview', 'v'), ('ringdrift', ''), ('ringdrift', 'v')):
        first = []
        for _ in range(RUNS):
            profile = tempfile.mkdtemp()
            driver = browser(profile)
            try:
                first.append(played_at(driver, base, program, keys))
            finally:
                driver.quit()
                shutil.rmtree(profile, ignore_errors=True)
        profile = tempfile.mkdtemp()
        driver = browser(profile)
        try:
            played_at(driver, base, program, keys)
            driver.execute_async_script('navigator.serviceWorker.ready.then(() => arguments[0]())')
            kept = sorted(played_at(driver, base, program, keys) for _ in range(RUNS))
            driver.execute_cdp_cmd('Network.enable', {})
            driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
                'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
            offline = sorted(played_at(driver, base, program, keys) for _ in range(RUNS))
        finally:
            driver.quit()
            shutil.rmtree(profile, ignore_errors=True)
        first.sort()
        print(f'{program:<9}{keys!r:<6}' + ''.join(f'{t[0]:8.1f} {t[RUNS // 2]:7.1f}' for t in (first, kept, offline)))


def native_seconds(program, keys):
    start = time.perf_counter()
    subprocess.run([os.path.join(BUILD_DIR, program), '--display=headless', '--clock=12:00:00.00', f'--keys={keys}'],
                   check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def page_and_native(driver, base, keys):
    """Milliseconds per redraw in the page and natively: the runs of both, with
    and without the redraws, interleaved, so that a busy moment of the machine
    falls on both; the best of PAGE_RUNS of each."""
    measures = (lambda k: played_at(driver, base, 'ringview', k), lambda k: native_seconds('ringview', k) * 1000.0)
    best = [[float('inf'), float('inf')] for _ in measures]
    for _ in range(PAGE_RUNS):
        for side, measure in enumerate(measures):
            for redrawn in (0, 1):
                best[side][redrawn] = min(best[side][redrawn], measure(keys + 'r' * REDRAWS * redrawn))
    return [(redrawn - bare) / REDRAWS for bare, redrawn in best]


def main():
    server, base = serve(SITE_DIR)
    profile = tempfile.mkdtemp()
    driver = browser(profile)
    try:
        print('Sizes (bytes)            .wasm        .js   together')
        for program in ('ringview', 'ringdrift'):
            wasm = os.path.getsize(os.path.join(SITE_DIR, program + '.wasm'))
            js = os.path.getsize(os.path.join(SITE_DIR, program + '.js'))
            print(f'{program:<20} {wasm:>10} {js:>10} {wasm + js:>10}')
        print()
        site_weight()
        first_pictures(base)

        print(f'\nOne 480x480 ringview picture (ms; {REDRAWS} redraws, best of {PAGE_RUNS}, interleaved)')
        print('picture                             browser    native    ratio')
        for name, keys in (('integer path, zoom 100', 'v{Enter}100{Enter}'),
                           ('narrow real path, zoom 1000', 'v{Enter}1000{Enter}'),
                           ('narrow real path, cubes, zoom 1000', 'vh{Enter}1000{Enter}'),
                           ('wide real path, cubes, zoom 20', 'vh{Enter}20{Enter}')):
            page, native = page_and_native(driver, base, keys)
            print(f'{name:<35} {page:8.3f} {native:9.3f} {page / native:8.2f}')

        print('\nThe renderer alone (us per picture, best of 5 runs of 200; ratios to the store floor)')
        for bench in ('web_render_bench', 'web_render_bench_asyncify'):
            print(f'== {bench} (Node.js)')
            subprocess.run(['node', '--no-experimental-fetch', os.path.join(WEB_DIR, bench + '.js')], check=True)
        print('== ringbench (native)')
        subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)), 'ratios.sh'),
                        os.path.join(BUILD_DIR, 'ringbench'), '--benchmark_filter=480'], check=True)

        print('\nAn idle page: the renderer\'s task time while ringview waits for a key')
        played_at(driver, base, 'ringview', '')
        time.sleep(1.5)  # the closing wait after the first picture

        def task_seconds():
            metrics = driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']
            return {m['name']: m['value'] for m in metrics}['TaskDuration']

        before = task_seconds()
        time.sleep(5)
        print(f'{(task_seconds() - before) * 1000.0:.1f} ms of tasks in 5 s')
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == '__main__':
    main()
