#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Pixel-exact scaling: with --scaling=integer --scale=5 the window shows the
# headless shot of 320x200 as exact 5x6 blocks and of 640x480 as exact 2x2
# blocks centred between black bars; sharp scaling, the default, shows the
# same where the window is a whole multiple of the 4:3 shape, and integer
# scaling is sharp where the window is smaller than the screen.
xvfb_screen=1920x1440x24
source "$(dirname "$0")/window_common.bash"

"$ringview" --display=headless --keys="{shot:$dir/mcga.png}v{shot:$dir/vga.png}"
convert "$dir/mcga.png" -scale '500%x600%' "$dir/mcga-5x6.png"
convert "$dir/vga.png" -scale '200%x200%' -background black -gravity center -extent 1600x1200 "$dir/vga-2x2.png"

# same_as EXPECTED: the window's image equals it, pixel for pixel.
same_as() {
  import -window "$window" "$dir/window.png" &&
    [ "$(compare -metric AE "$1" "$dir/window.png" null: 2>&1)" = 0 ]
}
# shown NAME EXPECTED: the check, with the count of wrong pixels if it fails.
shown() {
  if ! wait_for 20 same_as "$2"; then
    echo "FAILED: $1 ($(compare -metric AE "$2" "$dir/window.png" null: 2>&1) pixels differ)"
    cp "$dir/window.png" "/tmp/window_scaling-$$.png" 2>/dev/null
    fail=1
  fi
}

# fills_window: the left edge of the window, half-way down, is not black.
fills_window() {
  import -window "$window" "$dir/window.png" &&
    [ "$(convert "$dir/window.png" -crop 20x20+0+590 -format '%[fx:maxima]' info:)" != 0 ]
}

for scaling in integer sharp; do
  open_window -e "$dir/ringview.log" ringview "$ringview" --scaling=$scaling --scale=5
  check "$scaling: --scale=5 opens it at 1600x1200" \
    "xdotool getwindowgeometry '$window' | grep -q 'Geometry: 1600x1200'"
  shown "$scaling: 320x200 as exact 5x6 blocks" "$dir/mcga-5x6.png"
  xdotool type v
  if [ $scaling = integer ]; then
    shown "$scaling: 640x480 as exact 2x2 blocks, letterboxed" "$dir/vga-2x2.png"
  else
    # The 4:3 area is the whole window: 640x480 fitted to 1600x1200 (1 x 1, then 2.5 times).
    check "sharp: 640x480 fills the window" "wait_for 20 fills_window"
  fi
  xdotool type q
  check "$scaling: q ends the program" "exits_within 20 $program"
done

# --mode=640x480: the window starts in that mode.
open_window -e "$dir/ringview.log" ringview "$ringview" --scaling=integer --scale=5 --mode=640x480
shown "--mode=640x480: the 640x480 picture, 2x2 blocks" "$dir/vga-2x2.png"
xdotool type q
check "--mode: q ends the program" "exits_within 20 $program"

# --scale=1 in 640x480: a 320x240 window, where no whole factor fits. Integer
# scaling shows the whole screen there as sharp scaling does, not a quarter.
# settled: the window shows a finished picture, the same in two looks.
settled() {
  import -window "$window" "$dir/first.png" && import -window "$window" "$dir/window.png" &&
    [ "$(compare -metric AE "$dir/first.png" "$dir/window.png" null: 2>&1)" = 0 ] &&
    [ "$(convert "$dir/window.png" -format '%k' info:)" -ge 8 ]
}
for scaling in sharp integer; do
  open_window -e "$dir/ringview.log" ringview "$ringview" --scaling=$scaling --scale=1 --mode=640x480
  check "$scaling: --scale=1 in 640x480 opens it at 320x240" \
    "xdotool getwindowgeometry '$window' | grep -q 'Geometry: 320x240'"
  if [ $scaling = sharp ]; then
    check "sharp: the picture is drawn" "wait_for 20 settled" && cp "$dir/window.png" "$dir/sharp-320x240.png"
  else
    shown "integer: the whole 640x480 screen in 320x240, as sharp shows it" "$dir/sharp-320x240.png"
  fi
  xdotool type q
  check "$scaling: q ends the program" "exits_within 20 $program"
done
exit $fail
