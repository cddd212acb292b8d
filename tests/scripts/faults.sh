#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The headless programs in bad surroundings: each row sets up a fault, runs a
# program, and checks its exit status, its message and the files it leaves.
set -u
ringview=$1
ringdrift=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1"; fail=1; fi; }

# run COMMAND...: runs it with stdout and stderr kept in $dir/out and $dir/err, its status in $status.
run() {
  "$@" >"$dir/out" 2>"$dir/err"
  status=$?
}
said() { grep -qxF -- "$1" "$dir/err"; }
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }
# leftovers DIR: names in DIR other than those given after it.
leftovers() {
  local d=$1
  shift
  find "$d" -mindepth 1 -maxdepth 1 -printf '%f\n' | grep -vxF -f <(printf '%s\n' "$@" '')
}

# {shot:PATH} at a link to a regular file: the link is replaced, its target kept.
mkdir "$dir/link" && echo keep >"$dir/link/target" && ln -s target "$dir/link/shot.png"
run "$ringview" --display=headless --keys="{shot:$dir/link/shot.png}"
check "link: exit status 0" "[ $status -eq 0 ]"
check "link: replaced by the PNG" "[ ! -L $dir/link/shot.png ] && is_png $dir/link/shot.png"
check "link: its target is untouched" "[ \"\$(cat $dir/link/target)\" = keep ]"

# {shot:PATH} at a dangling link: nothing appears at the link's target.
mkdir "$dir/dangling" && ln -s "$dir/dangling/planted" "$dir/dangling/shot.png"
run "$ringview" --display=headless --keys="{shot:$dir/dangling/shot.png}"
check "dangling link: exit status 0" "[ $status -eq 0 ]"
check "dangling link: its target is not created" "[ ! -e $dir/dangling/planted ]"
check "dangling link: replaced by the PNG" "[ ! -L $dir/dangling/shot.png ] && is_png $dir/dangling/shot.png"
check "dangling link: nothing else is left" "[ -z \"\$(leftovers $dir/dangling shot.png)\" ]"

exit $fail
