#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Lighthouse's audit of the site's three pages, as a phone and as a desktop
# sees them: each category's score and the cumulative layout shift, in
# Debian's Chromium. Lighthouse itself comes from npm, installed once into
# build-web/lighthouse/ (its own browser download is not used).
# Usage: bench/web_audit.sh [SITE_DIR]   (make bench-web-audit; default build-web/site)
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build-web/site}
tool=build-web/lighthouse
if [ ! -x "$tool/node_modules/.bin/lighthouse" ]; then
  mkdir -p "$tool"
  npm install --prefix "$tool" --no-audit --no-fund --silent lighthouse
fi
work=$(mktemp -d)
/usr/bin/python3 -u -m http.server --bind 127.0.0.1 --directory "$site" 0 >"$work/server" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
until grep -q ' port ' "$work/server"; do sleep 0.1; done
base="http://127.0.0.1:$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/server")"
for page in ringview ringdrift index; do
  for form in mobile desktop; do
    preset=()
    [ "$form" = desktop ] && preset=(--preset=desktop)
    CHROME_PATH=/usr/bin/chromium "$tool/node_modules/.bin/lighthouse" "$base/$page.html" "${preset[@]}" --quiet \
      --chrome-flags="--headless --disable-gpu $([ "$(id -u)" = 0 ] && echo --no-sandbox)" \
      --output=json --output-path="$work/report.json"
    /usr/bin/python3 -c '
import json, sys
report = json.load(open(sys.argv[1]))
scores = " ".join("%s %.2f" % (name, category["score"]) for name, category in report["categories"].items())
shift = report["audits"]["cumulative-layout-shift"]["numericValue"]
print(f"{sys.argv[2]:<10} {sys.argv[3]:<8} {scores}  layout shift {shift:.3f}")' "$work/report.json" "$page" "$form"
  done
done
