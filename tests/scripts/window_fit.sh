#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# On a 1280x720 screen without a window manager: the window fits the screen
# (960x720, --scale=5 reduced with a note), full screen covers the whole
# screen (--fullscreen and Alt+Enter) and hides the pointer, which also hides
# over the window once it rests, the window has the program's icon, and
# Ctrl+F12 saves a shot whose file the title names for two seconds. Then
# under openbox, whose title bar the window's size counts: no picture row
# below the screen's edge, the window of the 4:3 shape as large as fits, or
# a whole multiple of 320x240 with --scaling=integer.
xvfb_screen=1280x720x24
source "$(dirname "$0")/window_common.bash"
cd "$dir" || exit 1

# open ARGS...: starts ringview; its pid in $program, its window in $window.
open() { open_window -e "$dir/ringview.log" ringview "$ringview" "$@"; }
geometry() { xdotool getwindowgeometry "$window" | tr -d '\n'; }
is_at() { geometry | grep -q "Position: $1 (screen: 0).*Geometry: $2"; }
quit() {
  xdotool windowfocus --sync "$window"
  xdotool type q
  exits_within 20 "$program"
}

check "the default window opens" "open"
check "the default window is 960x720, the largest that fits" "wait_for 10 is_at 160,0 960x720"
check "its icon is set, 48x48" "xprop -id '$window' _NET_WM_ICON | head -1 | grep -q 'Icon (48 x 48)'"
# Ctrl+F12: a shot, named in the title, then the title as it was.
xdotool windowfocus --sync "$window"
xdotool key ctrl+F12
check "Ctrl+F12 saves a shot" "wait_for 10 eval 'ls ringview-*.png >/dev/null'"
shots=(ringview-*.png)
shot=""
[ -e "${shots[0]}" ] && shot=${shots[0]}
check "the title names the shot's file" "wait_for 5 eval 'xdotool getwindowname $window | grep -qF \"$shot\"'"
check "two seconds later, the title is ringview again" "wait_for 10 eval '[ \"\$(xdotool getwindowname $window)\" = ringview ]'"
check "Ctrl+F12 is no key for the program (it goes on)" "kill -0 $program"
# The pointer over the window: shown while it moves, hidden once it rests.
pointer_is() { [ "$("$tool" pointer)" = "$1" ]; }
xdotool mousemove --window "$window" 100 100 mousemove --window "$window" 120 110
check "a moving pointer shows over the window" "wait_for 1 pointer_is shown"
check "a resting pointer hides" "wait_for 10 pointer_is hidden"
xdotool mousemove --window "$window" 200 200
check "moved again, it shows" "wait_for 5 pointer_is shown"
check "q ends it" "quit"

check "--scale=5 opens" "open --scale=5"
check "--scale=5 is reduced to fit" "wait_for 10 is_at 160,0 960x720"
check "with a note on stderr" "grep -q 'scale=5 does not fit the screen.s 1280x720: using --scale=3' $dir/ringview.log"
quit

# full_screen: the window covers the screen, which shows the picture between side bars.
full_screen() {
  is_at 0,0 1280x720 && import -window root "$dir/screen.png" &&
    [ "$(convert "$dir/screen.png" -crop 150x720+0+0 -format '%[fx:maxima]' info:)" = 0 ] &&
    [ "$(convert "$dir/screen.png" -crop 960x720+160+0 -format '%k' info:)" -ge 8 ]
}
check "--fullscreen opens" "open --fullscreen"
check "--fullscreen covers the whole screen without a window manager" "wait_for 10 full_screen"
xdotool mousemove 600 300 mousemove 610 310
check "in full screen the pointer is hidden, moving or not" "wait_for 5 pointer_is hidden"
quit

check "a window again" "open --scale=2"
xdotool windowfocus --sync "$window"
xdotool key alt+Return
check "Alt+Enter: the whole screen" "wait_for 10 full_screen"
xdotool key alt+Return
check "Alt+Enter again: the window as it was" "wait_for 10 is_at 320,120 640x480"
check "q ends it" "quit"

if command -v openbox >/dev/null; then
  openbox >"$dir/openbox.log" 2>&1 &
  pids+=($!)
  check "openbox runs" "wait_for 20 eval 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window'"
  # fits_frame W H: the window's picture area, as placed by openbox, is
  # W x H and lies inside the screen below the title bar.
  fits_frame() {
    local info x y w h
    info=$(xwininfo -id "$window")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    echo "under openbox: ${w}x${h} at $x,$y" >"$dir/placed"
    [ "$w" -eq "$1" ] && [ "$h" -eq "$2" ] && [ "$y" -gt 0 ] && [ $((y + h)) -le 720 ] && [ $((x + w)) -le 1280 ]
  }
  # The largest 4:3 size that the screen leaves beside the frame.
  largest() {
    local l r t b unit
    IFS=', ' read -r l r t b < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
    unit=$(((1280 - l - r) / 4))
    [ $(((720 - t - b) / 3)) -lt $unit ] && unit=$(((720 - t - b) / 3))
    echo "$((4 * unit)) $((3 * unit))"
  }
  check "the default window opens under openbox" "open"
  check "its frame is known" "wait_for 10 eval 'xprop -id $window _NET_FRAME_EXTENTS | grep -q ='"
  read -r width height < <(largest)
  check "it is ${width}x${height}, the largest 4:3 whose frame fits, all on the screen" \
    "wait_for 10 fits_frame $width $height"
  cat "$dir/placed"
  check "q ends it" "quit"
  check "--scaling=integer opens under openbox" "open --scaling=integer"
  check "it is 640x480, the largest whole multiple whose frame fits" "wait_for 10 fits_frame 640 480"
  cat "$dir/placed"
  check "q ends it" "quit"
fi
exit $fail
