#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# As a screen saver, ringdrift draws into a window it did not make (given by
# --window-id or XSCREENSAVER_WINDOW, or the root window with --root), scaled
# to it and following its size, and ends on SIGTERM as screen savers are
# ended, or quietly once the window has gone. A window id that names no
# window is refused in one line.
# shellcheck source=window_common.bash
source "$(dirname "$0")/window_common.bash"

test_window create 400 300
foreign=$window_id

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

for how in "--window-id=$foreign" "XSCREENSAVER_WINDOW=$(printf '0x%x' "$foreign")" \
           "--window-id $(printf '0x%x' "$foreign")"; do
  # Mapped anew, the window is white again.
  xdotool windowunmap --sync "$foreign"
  xdotool windowmap --sync "$foreign"
  check "$how: the window is white before" "wait_for 20 white"
  if [ "${how%%=*}" = XSCREENSAVER_WINDOW ]; then
    env "$how" "$ringdrift" &
  else
    # shellcheck disable=SC2086
    "$ringdrift" $how &
  fi
  program=$!
  pids+=("$program")
  check "$how: ringdrift draws the picture into the window" "wait_for 20 shows_picture"
  check "$how: it opens no window of its own" "! xdotool search --name '^ringdrift\$' >/dev/null"
  kill -TERM $program
  check "$how: SIGTERM ends it" "exits_within 20 $program"
  check "$how: with status 0" "[ \${exit_status:-1} -eq 0 ]"
done

# The picture follows the window's new size: a wide window letterboxes it.
"$ringdrift" --window-id "$foreign" 2>"$dir/resize.log" &
program=$!
pids+=("$program")
check "before the resize: the picture" "wait_for 20 shows_picture"
xdotool windowsize --sync "$foreign" 640 200
# black_bars: the columns left and right of the 267x200 picture are black, its middle is not.
black_bars() {
  import -window "$foreign" "$dir/wide.png" &&
    [ "$(convert "$dir/wide.png" -format '%w' info:)" = 640 ] &&
    [ "$(convert "$dir/wide.png" -crop 150x200+0+0 -format '%[fx:maxima]' info:)" = 0 ] &&
    [ "$(convert "$dir/wide.png" -crop 150x200+490+0 -format '%[fx:maxima]' info:)" = 0 ] &&
    [ "$(convert "$dir/wide.png" -crop 200x200+220+0 -format '%k' info:)" -ge 8 ]
}
check "after the resize: the picture at the new size, letterboxed" "wait_for 20 black_bars"
kill -TERM $program
check "resized: SIGTERM ends it" "exits_within 20 $program"

# The window's owner goes while the picture is drawn: the end, quietly.
test_window create 400 300
owner=$window_owner owned=$window_id
"$ringdrift" --pace=200 --window-id "$owned" 2>"$dir/gone.log" &
program=$!
pids+=("$program")
sleep 1
kill -TERM $owner
check "window gone: ringdrift ends" "exits_within 20 $program"
check "window gone: with status 0 (not ${exit_status:-none})" "[ \${exit_status:-1} -eq 0 ]"
check "window gone: nothing on stderr" "[ ! -s $dir/gone.log ] || { cat $dir/gone.log; false; }"

# An id that names no window: one line of its own, status 1.
for id in 0x3ffffe "$owned"; do
  "$ringdrift" --window-id "$id" >/dev/null 2>"$dir/bad.log"
  status=$?
  check "no window $id: status 1 (not $status)" "[ $status -eq 1 ]"
  check "no window $id: one line" \
    "[ \$(wc -l <$dir/bad.log) -eq 1 ] && grep -q '^ringdrift: no X window 0x[0-9a-f]* to draw into\$' $dir/bad.log ||
     { cat $dir/bad.log; false; }"
done

# --root: into the root window (no window manager here, so it is visible).
"$ringdrift" --root 2>"$dir/root.log" &
program=$!
pids+=("$program")
# Looked at below and right of the test's windows.
root_picture() {
  import -window root "$dir/root.png" &&
    [ "$(convert "$dir/root.png" -crop 600x400+640+400 -format '%k' info:)" -ge 8 ]
}
check "--root: the picture on the root window" "wait_for 20 root_picture"
kill -TERM $program
check "--root: SIGTERM ends it" "exits_within 20 $program"
exit $fail
