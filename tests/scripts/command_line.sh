#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The programs as a user starts them: headless shots, the start-up failure,
# and refused options.
source "$(dirname "$0")/script_common.bash"

"$ringview" --display=headless --keys="{shot:$dir/a.png}"
check "ringview headless exits 0" "[ $? -eq 0 ]"
check "ringview writes its shot" "[ -s $dir/a.png ]"
check "the shot is an 8-bit indexed 320x200 PNG" \
  "[ \"\$(od -An -tx1 -j16 -N10 $dir/a.png | tr -d ' \n')\" = 00000140000000c80803 ]"

out=$("$ringview" --display=headless --adapter=none 2>/dev/null); status=$?
check "no adapter: exit status 1" "[ $status -eq 1 ]"
check "no adapter: the message" "[ \"\$out\" = 'MCGA or VGA graphics required' ]"

# shellcheck disable=SC2034 # read by check's eval
out=$("$ringdrift" --display=headless --adapter=none 2>/dev/null); status=$?
check "ringdrift, no adapter: exit status 1" "[ $status -eq 1 ]"
check "ringdrift, no adapter: the message" "[ \"\$out\" = 'MCGA or VGA graphics required' ]"

for args in "--bogus" "--display=headless --keys={Nope}" "--display=headless --keys={wait:x}" \
            "--display=headless --keys=ab{Enter" "--keys=q --display=window --clock=7"; do
  # shellcheck disable=SC2086,SC2034 # $args splits on purpose; err is read by check's eval
  err=$("$ringview" $args 2>&1 >/dev/null); status=$?
  check "'$args' exits 2" "[ $status -eq 2 ]"
  # The GNU way: the fault, then where to read about the options, not the usage.
  check "'$args' prints two lines" "[ \$(wc -l <<<\"\$err\") -eq 2 ]"
  check "'$args' names the fault" "head -1 <<<\"\$err\" | grep -q '^ringview: '"
  check "'$args' then points to --help" \
    "[ \"\$(tail -1 <<<\"\$err\")\" = \"Try 'ringview --help' for more information.\" ]"
done

# Options that contradict each other: one line naming the conflict, status 2.
for conflict in "--display=headless --scale=2|--scale has no effect with --display=headless" \
                "--display=headless --pace=9|--pace has no effect with --display=headless" \
                "--fullscreen --window-id=0x10|--fullscreen contradicts --window-id"; do
  args=${conflict%%|*}
  # shellcheck disable=SC2086,SC2034 # $args splits on purpose; err is read by check's eval
  err=$("$ringdrift" $args 2>&1 >/dev/null); status=$?
  check "'$args' exits 2" "[ $status -eq 2 ]"
  check "'$args' names the conflict" "head -1 <<<\"\$err\" | grep -qF -- 'ringdrift: ${conflict#*|}'"
done

# Without the window host (RINGVIEW_WINDOW=OFF), a window, asked for or the
# default, is refused with one line.
if [ "${RINGTEST_WINDOW:-ON}" = OFF ]; then
  for args in "" "--display=window" "--scale=2" "--display=window --record=$dir/w.gif"; do
    for program in "$ringview" "$ringdrift"; do
      # shellcheck disable=SC2086,SC2034 # $args splits on purpose; err is read by check's eval
      err=$(env -u DISPLAY "$program" $args 2>&1); status=$?
      name=$(basename "$program")
      check "no window, $name '$args': exit 2" "[ $status -eq 2 ]"
      check "no window, $name '$args': says so" "[ \"\$err\" = '$name: built without a window: only --display=headless runs' ]"
    done
  done
  check "no window: no recording made" "[ ! -e $dir/w.gif ]"
fi

"$ringview" --help | grep -q -- --display=
check "--help prints the usage" "[ $? -eq 0 ]"
"$ringdrift" --version | grep -q '^ringdrift '
check "--version prints the version" "[ $? -eq 0 ]"
exit $fail
