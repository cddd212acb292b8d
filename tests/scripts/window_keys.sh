#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Keys typed into the window under Xvfb reach the programs as the headless key
# script gives them; Print Screen saves what the headless shot saves; modifier
# keys alone are no keystrokes; closing the window ends the program.
# shellcheck source=window_common.bash
source "$(dirname "$0")/window_common.bash"

# Letters in both cases, Enter (the zoom entry), digits and an arrow.
"$ringview" --display=headless --keys="hdP{Enter}12{Enter}{Up}{shot:$dir/headless.png}"

mkdir "$dir/shots"
open_window -C "$dir/shots" -e "$dir/ringview.log" ringview "$ringview"
press "type h" "type d" "type P" "key Return" "type 12" "key Return" "key Up"
# The picture takes milliseconds; Print Screen until a shot equals the headless one.
check "the Print Screen PNG equals the headless shot, pixels and palette" \
  "wait_for 30 shot_equals $dir/headless.png $dir/shots $dir/ringview.log"
check "Print Screen names its files ringview-YYYYMMDD-HHMMSS.png" \
  "ls $dir/shots | grep -Eq '^ringview-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png\$'"
check "one file per press, none overwritten" \
  "[ \$(ls $dir/shots | wc -l) -eq \$(grep -c 'screenshot saved as' $dir/ringview.log) ]"
check "one line on stderr per shot" "[ \$(wc -l < $dir/ringview.log) -eq \$(ls $dir/shots | wc -l) ]"

"$tool" close "$window"
check "closing the window ends ringview" "exits_within 20 $program"
check "with status 0" "[ \${exit_status:-1} -eq 0 ]"

open_window ringdrift "$ringdrift"
xdotool key shift ctrl alt Shift_R Control_R Alt_R super
sleep 1
check "modifier keys alone do not end ringdrift" "kill -0 $program"
xdotool type x
check "x ends ringdrift" "exits_within 20 $program"
check "with status 0" "[ \${exit_status:-1} -eq 0 ]"
exit $fail
