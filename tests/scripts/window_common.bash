# SPDX-License-Identifier: GPL-2.0-or-later
# Shared by the window scripts: a private Xvfb, polling waits, colour samples.
# Sourced with the two program binaries as $1 and $2; $xvfb_screen, if set,
# is the X screen's WIDTHxHEIGHTxDEPTH, and the array $xvfb_options holds
# further options of the server.
# The variables it sets are for the scripts that source it.
# shellcheck disable=SC2034
source "$(dirname "${BASH_SOURCE[0]}")/script_common.bash"
source "$(dirname "${BASH_SOURCE[0]}")/program_windows.bash"
tool=$(dirname "$ringview")/window_tool
pids=()

# The X server last, so that no client sees it go.
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT

for t in Xvfb xdotool import convert "$tool"; do
  if ! command -v "$t" >/dev/null; then
    echo "skipped: $t is missing (tools/setup.sh test installs the window test tools)"
    exit 77
  fi
done

[ -v xvfb_options ] || xvfb_options=()
# Xvfb picks a free display number itself and reports it. -noreset: by
# default the server resets whenever its last client disconnects (each
# xdotool call, a program ending), and a client connecting during that reset
# is refused, which on a loaded machine happens often enough to matter.
Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp -noreset "${xvfb_options[@]}" \
  3>"$dir/display" 2>"$dir/xvfb.log" &
pids+=($!)
if ! wait_for 20 test -s "$dir/display"; then
  echo "FAILED: Xvfb did not start"; cat "$dir/xvfb.log"; exit 1
fi
DISPLAY=":$(head -1 "$dir/display")"
export DISPLAY
# Only X11: should the X connection fail, SDL would otherwise fall back to its
# offscreen driver and the program would run without any window to find.
export SDL_VIDEODRIVER=x11
unset XSCREENSAVER_WINDOW

# test_window KIND WIDTH HEIGHT: a window made by the test tool (KIND create:
# a top-level one, pane: a child as the saver dialog's), its id in $window_id
# once it exists, its owner's pid in $window_owner. A window that never
# comes fails the script there.
test_window() {
  "$tool" "$1" "$2" "$3" >"$dir/window.id" &
  window_owner=$!
  pids+=("$window_owner")
  wait_for 20 test -s "$dir/window.id"
  window_id=$(head -1 "$dir/window.id" 2>/dev/null)
  rm -f "$dir/window.id"
  check "the test's window exists" "[ -n '$window_id' ]"
  [ -n "$window_id" ] || exit 1
}

# differing_pixels SHOT WW WH PW PH WINDOW_IMAGE: how many pixels of the
# WW x WH window image differ from the shot scaled nearest-neighbour to
# PW x PH and centred between black bars.
differing_pixels() {
  convert "$1" -sample "${4}x${5}!" -background black -gravity center -extent "${2}x${3}" "$6.expected.png" &&
    compare -metric AE "$6.expected.png" "$6" null: 2>&1
}
