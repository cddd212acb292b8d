#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window under a real Wayland compositor: weston with its X11 backend in
# the private Xvfb, the programs on SDL's Wayland driver without DISPLAY. The
# window opens and a key script in it gives the headless run's screen; keys
# typed into weston's window reach the program: Alt+Return puts the window
# over the whole output, showing the headless picture scaled there, Print
# Screen saves the screen, q ends the program. A compositor that goes away
# ends a recording program as a closed window does, its recordings whole.
# shellcheck source=window_common.bash
source "$(dirname "$0")/window_common.bash"
if ! command -v weston >/dev/null; then
  echo "skipped: weston is missing (tools/setup.sh test installs it)"
  exit 77
fi
export XDG_RUNTIME_DIR="$dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=ringtest-wayland
ringview=$(realpath "$ringview")
ringdrift=$(realpath "$ringdrift")

# start_weston: the compositor, its pid in $weston, its X window in $output.
start_weston() {
  weston --backend=x11-backend.so --socket="$socket" --width=640 --height=480 --use-pixman --idle-time=0 \
    --no-config >>"$dir/weston.log" 2>&1 &
  weston=$!
  pids+=("$weston")
  output=
  wait_for 30 test -S "$XDG_RUNTIME_DIR/$socket" && wait_for 30 xdotool search --class Weston >/dev/null &&
    output=$(xdotool search --class Weston | head -1)
  [ -n "$output" ] || { echo "FAILED: weston did not start"; cat "$dir/weston.log"; exit 1; }
}
# on_wayland COMMAND...: the command as a client of the compositor only. In
# the sanitizer build, leaks are not looked for here: SDL's Wayland driver
# keeps memory of the EGL and decoration libraries it loads and unloads,
# whose frames LeakSanitizer can no longer name; the X11 scripts check the
# same program code for leaks.
on_wayland() {
  env -u DISPLAY WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@"
}
# typed KEY...: keys typed into weston's window, which passes them on to the
# focused client.
typed() {
  xdotool windowfocus --sync "$output" && xdotool key --delay 50 "$@"
}

start_weston
clock=--clock=07:30:00.00
"$ringview" --display=headless $clock --keys="{shot:$dir/headless.png}"
mkdir "$dir/shots"
(cd "$dir/shots" && on_wayland "$ringview" $clock --scaling=nearest --keys="{shot:$dir/window.png}" \
  2>"$dir/ringview.log") &
program=$!
pids+=("$program")
check "the window opens and takes the script's shot" "wait_for 30 test -s $dir/window.png"
check "which equals the headless run's" "cmp -s $dir/headless.png $dir/window.png"

# shows_picture: weston's output shows the headless shot over all of it.
shows_picture() {
  import -window "$output" "$dir/output.png" && [ "$(differing_pixels "$dir/headless.png" 640 480 640 480 \
    "$dir/output.png")" = 0 ]
}
typed alt+Return
check "Alt+Return typed into weston: the picture over the whole output, as the headless shot" \
  "wait_for 20 shows_picture"
typed Print
check "Print Screen typed into weston saves the screen" \
  "wait_for 10 grep -q 'screenshot saved as' $dir/ringview.log && cmp -s $dir/headless.png $dir/shots/ringview-*.png"
typed q
check "q typed into weston ends ringview with status 0" "exits_within 20 $program && [ \$exit_status -eq 0 ]"

# The compositor goes away under a recording.
(cd "$dir" && on_wayland "$ringdrift" $clock \
  --record=drift.gif --record-keys=drift.txt --keys="{shot:$dir/drift.png}" 2>"$dir/ringdrift.log") &
program=$!
pids+=("$program")
check "ringdrift's window opens" "wait_for 30 test -s $dir/drift.png"
kill "$weston"
check "the compositor's end ends ringdrift with status 0" "exits_within 20 $program && [ \$exit_status -eq 0 ]"
check "the recording is a whole GIF" "identify $dir/drift.gif >/dev/null && [ \"\$(tail -c 1 $dir/drift.gif | od -An -tx1)\" = ' 3b' ]"
check "the key script is written" "grep -q 'ringdrift --clock=07:30:00.00' $dir/drift.txt"
check "no temporary file is left" "[ -z \"\$(find $dir -maxdepth 1 -name 'drift.*.*')\" ]"
[ $fail -eq 0 ] || cat "$dir"/*.log
exit $fail
