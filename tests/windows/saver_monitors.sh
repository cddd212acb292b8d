#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# ringdrift.scr /s under Wine on three monitors of different sizes (Xinerama
# screens of an Xephyr inside an Xvfb, which Wine reports as monitors): a
# window over each monitor, each showing a whole picture laid out for that
# monitor's own size and centred on it, bars beside it black; a key, a click
# or a real move of the mouse on any of them ends the saver, a tremble of a
# few pixels from one monitor into the next does not.
# shellcheck source=wine_common.bash
source "$(dirname "$0")/wine_common.bash"
if ! command -v Xephyr >/dev/null; then
  echo "skipped: Xephyr is missing (tools/setup.sh windows installs the Windows test tools)"
  exit 77
fi
scr="$win/ringdrift.scr"

# The monitors, side by side: 640x480 pictures at 2x with bars above and
# below, at 1x filling the monitor, and at 2x with bars at the sides.
start_xvfb 3600x1100
Xephyr -displayfd 4 -screen 1280x1024 -screen 640x480 -screen 1600x960 +xinerama -extension RANDR \
  -nolisten tcp -noreset 4>"$dir/monitors" 2>"$dir/xephyr.log" &
pids+=($!)
if ! wait_for 20 test -s "$dir/monitors"; then
  echo "FAILED: Xephyr did not start"; cat "$dir/xephyr.log"; exit 1
fi
DISPLAY=":$(head -1 "$dir/monitors")"
monitors=(1280x1024+0+0 640x480+1280+0 1600x960+1920+0)

# The saver starts in 640x480 with cubes and their difference, as the
# settings dialog would keep them.
for value in StartIn640x480 Cubes Difference; do
  wine reg add 'HKCU\Software\ringview\ringdrift' /v "$value" /t REG_DWORD /d 1 /f >/dev/null 2>&1
done

# Its pictures are the native headless ones, but for the zoom label at the
# left (its row is drawn at random): at 2x for the large monitors, at 1x for
# the small one.
script=h-
for n in $(seq 0 11); do script+="{shot:$dir/c$n.png}{wait:1}"; done
"$native/ringdrift" --display=headless --mode=640x480 --keys="$script"
for n in $(seq 0 11); do
  convert "$dir/c$n.png" -sample 1280x960\! -crop 1120x960+160+0 +repage "$dir/c$n.2x.png"
  convert "$dir/c$n.png" -crop 560x480+80+0 +repage "$dir/c$n.1x.png"
done

# covers_monitors: one saver window stands over each monitor.
covers_monitors() {
  local window shown=()
  for window in $(xdotool search --onlyvisible --name '^ringdrift$'); do
    shown+=("$(xdotool getwindowgeometry --shell "$window" | tr '\n' ' ' |
      sed -E 's/.*X=([0-9]+) Y=([0-9]+) WIDTH=([0-9]+) HEIGHT=([0-9]+).*/\3x\4+\1+\2/')")
  done
  [ "$(printf '%s\n' "${shown[@]}" | sort | tr '\n' ' ')" = "$(printf '%s\n' "${monitors[@]}" | sort | tr '\n' ' ')" ]
}
# shows SCALE GEOMETRY: the root capture's region GEOMETRY is one of the pictures at SCALE.
shows() {
  local n
  convert "$dir/root.png" -crop "$2" +repage "$dir/region.png" || return 1
  for n in $(seq 0 11); do
    [ "$(compare -metric AE "$dir/c$n.$1.png" "$dir/region.png" null: 2>&1)" = 0 ] && return 0
  done
  return 1
}
# black GEOMETRY: the root capture's region GEOMETRY is black.
black() { [ "$(convert "$dir/root.png" -crop "$1" +repage -format '%[max]' info:)" = 0 ]; }
# shows_whole_pictures: in one capture, each monitor shows a whole picture of
# its own, centred, in black bars.
shows_whole_pictures() {
  import -window root "$dir/root.png" &&
    shows 2x 1120x960+160+32 && black 1280x32+0+0 && black 1280x32+0+992 &&
    shows 1x 560x480+1360+0 &&
    shows 2x 1120x960+2240+0 && black 160x960+1920+0 && black 160x960+3360+0
}
# start_saver X Y: /s in the background with the pointer at X,Y; its pid in $saver.
start_saver() {
  xdotool mousemove "$1" "$2"
  wine "$scr" /s >>"$dir/saver.log" 2>&1 &
  saver=$!
  pids+=("$saver")
  check "/s covers each monitor with a window" "wait_for 30 covers_monitors"
}

# The pointer at the second monitor's right edge: a tremble into the third
# does not end it, a click there does.
start_saver 1917 100
check "each monitor shows a whole picture centred on it" "wait_for 30 shows_whole_pictures"
xdotool mousemove 1921 103
sleep 1
check "a move of 4 pixels into the next monitor does not end /s" "kill -0 $saver"
# Each ending on a monitor other than the first: the click on the third, a
# key on the second, a move on the third.
for entry in "- - click 1" "1600 300 key x" "2600 300 mousemove 2700 700"; do
  read -r x y ending <<<"$entry"
  [ "$x" = - ] || start_saver "$x" "$y"
  # shellcheck disable=SC2086
  xdotool $ending
  check "/s ends on: $ending" "exits_within 20 $saver"
  check "with status 0" "[ \${exit_status:-1} -eq 0 ]"
done
exit $fail
