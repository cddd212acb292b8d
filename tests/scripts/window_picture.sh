#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window under Xvfb shows the picture as the headless shot has it, scaled
# to 4:3 and letterboxed (--scaling=nearest), and keeps its size across a mode
# switch.
# shellcheck source=window_common.bash
source "$(dirname "$0")/window_common.bash"

"$ringview" --display=headless --keys="{shot:$dir/mcga.png}v{shot:$dir/vga.png}"

open_window -C "$dir" ringview "$ringview" --scale=2 --scaling=nearest
check "--scale=2 opens it at 640x480" \
  "xdotool getwindowgeometry '$window' | grep -q 'Geometry: 640x480'"

# shows SHOT WW WH PW PH: the WW x WH window shows the shot at PW x PH, centred.
shows() {
  import -window "$window" "$dir/window.png" && [ "$(differing_pixels "$@" "$dir/window.png")" = 0 ]
}
# shown NAME SHOT WW WH PW PH: the check, with the count of wrong pixels if it fails.
shown() {
  local name=$1
  shift
  if ! wait_for 20 shows "$@"; then
    echo "FAILED: $name ($(differing_pixels "$@" "$dir/window.png") pixels differ)"
    fail=1
  fi
}

shown "320x200 fills the 640x480 window at 4:3" "$dir/mcga.png" 640 480 640 480
xdotool windowsize "$window" 800 480
shown "in a wider window it is centred between black bars" "$dir/mcga.png" 800 480 640 480

xdotool windowfocus --sync "$window"
xdotool type v
shown "640x480 shows at 4:3 in the same window" "$dir/vga.png" 800 480 640 480
check "the window keeps its size across the mode switch" \
  "xdotool getwindowgeometry '$window' | grep -q 'Geometry: 800x480'"
xdotool windowsize "$window" 640 720
shown "in a taller window it is centred between bars above and below" "$dir/vga.png" 640 720 640 480

xdotool type q
check "q ends the program" "exits_within 20 $program"
check "with status 0" "[ \${exit_status:-1} -eq 0 ]"
exit $fail
