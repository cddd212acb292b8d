#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# An X server that goes away under a recording (a logout, a crash) ends both
# programs as a closed window does: status 0, the GIF whole, the key script
# written, no temporary file left.
# shellcheck source=window_common.bash
source "$(dirname "$0")/window_common.bash"
xvfb=${pids[0]}
clock=--clock=07:30:00.00

for program in ringview ringdrift; do
  (cd "$dir" && exec "${!program}" $clock --record="$program.gif" --record-keys="$program.txt" \
    --keys="{shot:$dir/$program.png}" 2>"$dir/$program.log") &
  pids+=($!)
  check "$program's window opens" "wait_for 30 test -s $dir/$program.png"
done
# ringdrift draws on: its GIF's temporary file is there before the end.
check "ringdrift's recording is under way" "wait_for 20 compgen -G '$dir/ringdrift.gif.*' >/dev/null"
kill "$xvfb"
for n in 0 1; do
  program=$([ $n -eq 0 ] && echo ringview || echo ringdrift)
  check "the server's end ends $program with status 0" \
    "exits_within 20 ${pids[n + 1]} && [ \$exit_status -eq 0 ]"
  check "$program's recording is a whole GIF" \
    "identify $dir/$program.gif >/dev/null && [ \"\$(tail -c 1 $dir/$program.gif | od -An -tx1)\" = ' 3b' ]"
  check "$program's key script is written" "grep -q '$program --clock=07:30:00.00' $dir/$program.txt"
done
check "no temporary file is left" "[ -z \"\$(find $dir -maxdepth 1 -name '*.gif.*' -o -maxdepth 1 -name '*.txt.*')\" ]"
[ $fail -eq 0 ] || cat "$dir"/*.log
exit $fail
