#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The headless programs in bad surroundings: each row sets up a fault, runs a
# program, and checks its exit status, its message and the files it leaves.
source "$(dirname "$0")/script_common.bash"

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

chmod 711 "$dir"

# A full disk: a one-page tmpfs, filled, in a mount namespace of its own. The
# failed shot leaves nothing, is reported with the system's reason, the
# script goes on to its next shot, and the run fails.
mkdir "$dir/full"
if "${mount_namespace[@]}" true 2>/dev/null; then
  # shellcheck disable=SC2016
  "${mount_namespace[@]}" bash -c 'mount -t tmpfs -o size=4k tmpfs "$1" && head -c 8192 /dev/zero >"$1/filler" 2>/dev/null
    "$2" --display=headless --keys="{shot:$1/a.png}v{shot:$3/after.png}" >"$3/out" 2>"$3/err"
    echo $? >"$3/status"; ls -A "$1" >"$3/left"' bash "$dir/full" "$ringview" "$dir"
  status=$(cat "$dir/status")
  check "full disk: exit status 1" "[ $status -eq 1 ]"
  check "full disk: the message" "said 'cannot write screenshot $dir/full/a.png: No space left on device'"
  check "full disk: no partial file is left" "[ \"\$(cat $dir/left)\" = filler ]"
  check "full disk: the script runs to its end" "is_png $dir/after.png"
else
  echo "FAILED: full disk: cannot make a mount namespace here (${mount_namespace[*]})"
  fail=1
fi

# An unwritable directory.
mkdir "$dir/locked" && chmod 555 "$dir/locked"
run as_user "$ringdrift" --display=headless --keys="{shot:$dir/locked/a.png}"
check "unwritable directory: exit status 1" "[ $status -eq 1 ]"
check "unwritable directory: the message" "said 'cannot write screenshot $dir/locked/a.png: Permission denied'"
check "unwritable directory: nothing is left" "[ -z \"\$(ls -A $dir/locked)\" ]"

# The gallery script stops at its first failed shot.
repo=$dir/repo
mkdir -p "$repo/tools" "$repo/docs/gallery/sum-of-squares-320x200.png"
cp "$(dirname "$0")/../../tools/make_gallery.sh" "$repo/tools/"
run bash "$repo/tools/make_gallery.sh" "$(cd "$(dirname "$ringview")" && pwd)"
check "gallery: fails" "[ $status -ne 0 ]"
check "gallery: the message" \
  "said 'cannot write screenshot docs/gallery/sum-of-squares-320x200.png: Is a directory'"
check "gallery: stops there" "[ ! -e $repo/docs/gallery/ringdrift.png ]"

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

# Raw bytes in a shot's path and a huge argument reach stderr escaped, on one line, cut short.
run "$ringview" --display=headless --keys="{shot:$dir/missing/$(printf '\033[2J\nforged')}"
check "escapes in a path: status 1" "[ $status -eq 1 ]"
check "escapes in a path: one escaped line" \
  "said 'cannot write screenshot $dir/missing/\\x1b[2J\\x0aforged: No such file or directory'"
run "$ringview" --display="$(head -c 120000 /dev/zero | tr '\0' w)"
check "a 120 KB argument: status 2" "[ $status -eq 2 ]"
check "a 120 KB argument: its message is cut short" "[ \$(head -1 $dir/err | wc -c) -lt 400 ]"

# A pipe whose reader has gone, as the descriptor 3: opened read-write so
# that opening it does not block, then its reading end closed.
mkfifo "$dir/pipe"
# shellcheck disable=SC2094 # one fifo, opened twice on purpose
exec 4<>"$dir/pipe" 3>"$dir/pipe" 4<&-
"$ringview" --display=headless --keys="{shot:$dir/missing/a.png}" 2>&3
status=$?
check "stderr a closed pipe: a failed message write does not end the run (status 1, not 141)" "[ $status -eq 1 ]"
"$ringview" --display=headless --adapter=none >&3
status=$?
check "stdout a closed pipe: the refusal still ends with status 1" "[ $status -eq 1 ]"
"$ringdrift" --bogus 2>&3
status=$?
check "stderr a closed pipe: a refused option still ends with status 2" "[ $status -eq 2 ]"
exec 3>&-

exit $fail
