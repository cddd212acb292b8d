#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A key script in the window (--keys, --clock) plays as in a headless run:
# each choice of the screen saver's settings (ringdrift.xml), and all of them
# at once, gives the window the headless run's first picture; a ringview
# script ends on the headless screen, which Print Screen then saves; a key
# typed during the playback ends it and is delivered.
# shellcheck source=window_common.bash
source "$(dirname "$0")/window_common.bash"
xml=$(dirname "$0")/../../data/xscreensaver/ringdrift.xml
ringview=$(realpath "$ringview")
ringdrift=$(realpath "$ringdrift")
clock=--clock=07:30:00.00

# quit PID WINDOW: q typed into the window ends the program with status 0.
quit() {
  xdotool windowfocus --sync "$2" && xdotool type q && exits_within 20 "$1" && [ "$exit_status" -eq 0 ]
}

# The settings' options, as the settings dialog appends them to the command.
mapfile -t choices < <(grep -o 'arg-set="[^"]*"' "$xml" | sed 's/^arg-set="//; s/"$//')
check "the settings offer the start mode, the power, the formula and a palette (${choices[*]})" \
  "[ ${#choices[@]} -eq 4 ]"
n=0
for args in "${choices[@]}" "${choices[*]}"; do
  n=$((n + 1))
  # shellcheck disable=SC2086 # the options split on purpose
  "$ringdrift" --display=headless $clock $args --keys="{shot:$dir/headless-$n.png}"
  # shellcheck disable=SC2086
  open_window -e "$dir/ringdrift-$n.log" ringdrift "$ringdrift" $clock $args --keys="{shot:$dir/window-$n.png}"
  check "'$args': the window takes its shot" "wait_for 30 test -s $dir/window-$n.png"
  check "'$args': it equals the headless run's" "cmp -s $dir/headless-$n.png $dir/window-$n.png"
  check "'$args': q ends the window" "quit $program '$window'"
done

# ringview: the script, then Print Screen shows its end.
script='ve8{Enter}-h'
"$ringview" --display=headless $clock --keys="$script{shot:$dir/view-headless.png}"
mkdir "$dir/view"
open_window -C "$dir/view" -e "$dir/ringview.log" ringview "$ringview" $clock --keys="$script{shot:$dir/view-window.png}"
check "ringview's window takes the script's shot" "wait_for 30 test -s $dir/view-window.png"
check "which equals the headless shot" "cmp -s $dir/view-headless.png $dir/view-window.png"
xdotool key Print
check "Print Screen after the script saves the same screen" \
  "wait_for 10 grep -q 'screenshot saved as' $dir/ringview.log && cmp -s $dir/view-headless.png $dir/view/ringview-*.png"
check "q ends ringview" "quit $program '$window'"

# A typed key ends the playback: the script's shot after five pictures never
# comes, and the typed v switches to 640x480.
mkdir "$dir/typed"
open_window -C "$dir/typed" -e "$dir/typed.log" ringdrift "$ringdrift" --keys="{wait:5}{shot:$dir/late.png}"
started=$SECONDS
xdotool type v
sleep 1
xdotool key Print
check "Print Screen saves a shot" "wait_for 10 grep -q 'screenshot saved as' $dir/typed.log"
check "the typed v was delivered: 640x480" "[ \"\$(identify -format '%w %h' $dir/typed/ringdrift-*.png)\" = '640 480' ]"
[ $((started + 10)) -le $SECONDS ] || sleep $((started + 10 - SECONDS))
check "the rest of the script was left: no shot after the waits" "[ ! -e $dir/late.png ]"
check "q ends ringdrift" "quit $program '$window'"
exit $fail
