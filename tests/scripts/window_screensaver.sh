#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# As a screen saver, ringdrift draws into a window it did not make (given by
# --window-id or XSCREENSAVER_WINDOW), scaled to it, and ends on SIGTERM as
# screen savers are ended.
source "$(dirname "$0")/window_common.bash"

"$tool" create 400 300 >"$dir/id" &
pids+=($!)
wait_for 20 test -s "$dir/id"
foreign=$(head -1 "$dir/id")
check "the test's window exists" "[ -n '$foreign' ]"
[ -n "$foreign" ] || exit 1

# white: the foreign window shows only its own white background.
white() {
  import -window "$foreign" "$dir/saver.png" && [ "$(convert "$dir/saver.png" -format '%k' info:)" = 1 ]
}
# shows_picture: it holds a picture of many colours, mostly not white.
shows_picture() {
  import -window "$foreign" "$dir/saver.png" &&
    [ "$(convert "$dir/saver.png" -format '%k' info:)" -ge 8 ] &&
    [ "$(convert "$dir/saver.png" -fill black +opaque white -colorspace gray -format '%[fx:mean<0.5]' info:)" = 1 ]
}

for how in "--window-id=$foreign" "XSCREENSAVER_WINDOW=$(printf '0x%x' "$foreign")"; do
  # Mapped anew, the window is white again.
  xdotool windowunmap --sync "$foreign"
  xdotool windowmap --sync "$foreign"
  check "$how: the window is white before" "wait_for 20 white"
  if [ "${how%%=*}" = XSCREENSAVER_WINDOW ]; then
    env "$how" "$ringdrift" &
  else
    "$ringdrift" "$how" &
  fi
  program=$!
  pids+=($program)
  check "$how: ringdrift draws the picture into the window" "wait_for 20 shows_picture"
  check "$how: it opens no window of its own" "! xdotool search --name '^ringdrift\$' >/dev/null"
  kill -TERM $program
  check "$how: SIGTERM ends it" "exits_within 20 $program"
  check "$how: with status 0" "[ \${exit_status:-1} -eq 0 ]"
done
exit $fail
