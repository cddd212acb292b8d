#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The renderer of the browser build (WebAssembly under Node.js) draws every
# picture of tests/picture_digests.cpp exactly as the native one: the same
# digest of every screen. Skipped (77) without the browser build or Node.js.
# Usage: web_pictures.sh NATIVE_PICTURE_DIGESTS WEB_DIR
set -u
native=$1
web=$2/picture_digests.js
if [ ! -f "$web" ] || ! command -v node >/dev/null; then
  echo "SKIP: no $web (make web builds it) or no node"
  exit 77
fi
expected=$("$native") || { echo "FAILED: $native"; exit 1; }
actual=$(node --no-experimental-fetch "$web") || { echo "FAILED: node $web"; exit 1; }
if [ "$expected" != "$actual" ]; then
  echo "FAILED: the browser build draws other pictures:"
  diff <(echo "$expected") <(echo "$actual") | head -20
  exit 1
fi
echo "$(echo "$expected" | wc -l) pictures alike"
