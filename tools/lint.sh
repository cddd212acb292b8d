#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The style checks, each with zero findings allowed: clang-format (check
# only), clang-tidy with .clang-tidy over the compile database, shellcheck on
# every script. Usage: tools/lint.sh [BUILD_DIR] (default build; it must be
# configured, so that compile_commands.json lists every source).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-$(nproc)}
status=0

echo "== clang-format"
git ls-files -co --exclude-standard '*.cpp' '*.h' | xargs clang-format --dry-run --Werror || status=1

echo "== clang-tidy"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "$build/compile_commands.json is missing: configure $build first (make configure)"
  exit 1
fi
# The project's own sources (not what is generated into the build tree),
# a few files per clang-tidy run, $jobs runs at a time.
python3 -c '
import json, os, sys
root = os.getcwd() + "/"
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root) and not os.path.relpath(path).startswith("build") and path not in seen:
        seen.add(path)
        print(path)
' "$build/compile_commands.json" |
  xargs -P "$jobs" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*' 2>/dev/null || status=1

echo "== shellcheck"
git ls-files -co --exclude-standard '*.sh' '*.bash' .ci/run | xargs shellcheck || status=1

[ $status -eq 0 ] && echo "lint: no findings"
exit $status
