#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The desktop's own screen saver stays away while the picture is watched, and
# only then: on X servers whose saver comes on after one idle minute, it never
# comes on in 70 s while ringdrift runs full screen or in its own window,
# ringview runs full screen, or ringview's auto-zoom runs in a window; it does come on with
# ringdrift drawing into a window it was given (--window-id, as a saver), and
# with no program at all. One server each, side by side.
xvfb_screen=640x480x24
xvfb_options=(-s 1)
source "$(dirname "$0")/window_common.bash"

# server NAME: another X server like the first, its display in ${display[NAME]}.
declare -A display
display[none]=$DISPLAY
server() {
  Xvfb -displayfd 3 -screen 0 "$xvfb_screen" -nolisten tcp -noreset "${xvfb_options[@]}" 3>"$dir/$1.display" \
    2>"$dir/$1.xvfb.log" &
  pids+=($!)
  wait_for 20 test -s "$dir/$1.display" || { echo "FAILED: Xvfb for $1 did not start"; exit 1; }
  display[$1]=":$(head -1 "$dir/$1.display")"
}
for name in drift_full drift_window view_full view_auto drift_given; do server $name; done

# on NAME COMMAND...: runs the command on that server.
on() {
  local name=$1
  shift
  DISPLAY=${display[$name]} "$@"
}
on drift_full "$ringdrift" --fullscreen 2>"$dir/drift_full.log" &
pids+=($!)
on drift_window "$ringdrift" 2>"$dir/drift_window.log" &
pids+=($!)
on view_full "$ringview" --fullscreen 2>"$dir/view_full.log" &
pids+=($!)
# a: auto-zoom, from the zoom the program starts with.
on view_auto "$ringview" --keys=a 2>"$dir/view_auto.log" &
pids+=($!)
DISPLAY=${display[drift_given]} test_window create 320 240
on drift_given "$ringdrift" --window-id "$window_id" 2>"$dir/drift_given.log" &
pids+=($!)
for name in drift_full drift_window view_full view_auto; do
  check "$name: its window is shown" "DISPLAY=${display[$name]} find_window ring.* >/dev/null"
done
check "drift_given: the window it was given exists" "[ -n '$window_id' ]"

# Once a second for 70 s, each server's saver: on, off or disabled, and the
# milliseconds since the last input.
declare -A first_on
start=$SECONDS
for ((second = 0; second <= 70; second++)); do
  for name in none drift_full drift_window view_full view_auto drift_given; do
    read -r state idle < <(on "$name" "$tool" saver)
    if [ "${state:-}" = on ] && [ -z "${first_on[$name]:-}" ]; then
      first_on[$name]="$((SECONDS - start)) s (idle ${idle} ms)"
    fi
  done
  wait_for 2 eval "[ $((start + second + 1)) -le \$SECONDS ]"
done
for name in none drift_full drift_window view_full view_auto drift_given; do
  echo "$name: the saver came on after ${first_on[$name]:-no time: never}"
done
for name in drift_full drift_window view_full view_auto; do
  check "$name: the server's saver never came on in 70 s" "[ -z '${first_on[$name]:-}' ]"
done
for name in none drift_given; do
  check "$name: the server's saver came on" "[ -n '${first_on[$name]:-}' ]"
done
exit $fail
