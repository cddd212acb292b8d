#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Both programs headless under valgrind's memcheck, through most of their
# keys: no invalid access, no use of uninitialised memory, no leak.
set -u
ringview=$1
ringdrift=$2
if ! command -v valgrind >/dev/null; then
  echo "skipped: valgrind is missing (tools/setup.sh test installs it)"
  exit 77
fi
if ldd "$ringview" | grep -q libasan; then
  echo "skipped: a sanitizer build does not run under valgrind"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
# memcheck WHAT STATUS COMMAND...: the exit status must be STATUS; memcheck's
# own reports exit with 99.
memcheck() {
  local what=$1 expected=$2
  shift 2
  valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
    "$@" >"$dir/out" 2>"$dir/log"
  local status=$?
  if [ $status -ne "$expected" ]; then
    echo "FAILED: $what under memcheck: exit status $status, not $expected"
    cat "$dir/log"
    fail=1
  fi
}

memcheck ringview 0 "$ringview" --display=headless --clock=23:59:59.50 \
  "--keys={wait:2}as{wait:1}s{wait:1}hdl+{Up}{Down}{Left}e12x{Backspace}{Backspace}3{Enter}e-1{Enter}99{Enter}{shot:$dir/v.png}pPrv{wait:1}sssss{Up}e&H7FFFFFFF{Enter}a{wait:1}m{F1}Xq"
[ -s "$dir/v.png" ] || { echo "FAILED: ringview's shot under memcheck"; fail=1; }

memcheck ringdrift 0 "$ringdrift" --display=headless --clock=23:59:59.50 \
  "--keys={wait:2}3h{wait:1}l-+{Up}{Down}9pP{shot:$dir/d.png}v{wait:1}h{wait:1}m0q"
[ -s "$dir/d.png" ] || { echo "FAILED: ringdrift's shot under memcheck"; fail=1; }

memcheck "ringview's refused options" 2 "$ringview" --display=headless "--keys={Nope}"
memcheck "ringdrift without an adapter" 1 "$ringdrift" --display=headless --adapter=none
exit $fail
