#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A foreign window resized again and again: ringdrift follows every size and
# ends normally when the window goes. Under the sanitizer build, its leak
# check at the end then sees twenty resizes' worth of event handling.
# shellcheck source=window_common.bash
source "$(dirname "$0")/window_common.bash"

test_window pane 200 150
foreign=$window_id

# shows_picture SIZE: the window is SIZE and holds a picture of many colours.
shows_picture() {
  import -window "$foreign" "$dir/saver.png" &&
    [ "$(convert "$dir/saver.png" -format '%wx%h' info:)" = "$1" ] &&
    [ "$(convert "$dir/saver.png" -format '%k' info:)" -ge 8 ]
}

"$ringdrift" --window-id "$foreign" 2>"$dir/ringdrift.log" &
program=$!
pids+=("$program")
check "ringdrift draws into the window" "wait_for 20 shows_picture 200x150"
check "the window is resized twenty times" "timeout 60 '$tool' resize $foreign 20"
# The last of the sizes window_tool resize goes through.
check "the picture follows the last size" "wait_for 20 shows_picture 460x290"
"$tool" destroy "$foreign"
check "ringdrift ends when the window goes" "exits_within 30 $program"
check "with status 0" "[ \${exit_status:-1} -eq 0 ]"
check "and says nothing (no leak report)" "[ ! -s $dir/ringdrift.log ]"
[ -s "$dir/ringdrift.log" ] && head -n 60 "$dir/ringdrift.log"
exit $fail
