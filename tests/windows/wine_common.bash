# SPDX-License-Identifier: GPL-2.0-or-later
# Shared by the Windows tests: the Windows build ($1) and the native build
# ($2), a scratch folder with a Wine prefix of its own, check, a private
# Xvfb on request (start_xvfb), polling waits, and the programs' windows
# (program_windows.bash).
# The variables it sets are for the scripts that source it.
# shellcheck disable=SC2034
set -u
win=$(cd "$1" && pwd)
native=$(cd "$2" && pwd)
dir=$(mktemp -d)
fail=0
pids=()
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/checks.bash"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/program_windows.bash"

for t in wine Xvfb xdotool import convert compare; do
  if ! command -v "$t" >/dev/null; then
    echo "skipped: $t is missing (tools/setup.sh windows installs the Windows test tools)"
    exit 77
  fi
done
for f in "$win/ringview.exe" "$win/ringdrift.exe" "$win/ringdrift.scr" "$native/ringview" "$native/ringdrift"; do
  [ -x "$f" ] || { echo "FAILED: $f is missing (make windows, make programs)"; exit 1; }
done

# A prefix of the test's own, made on first use; Wine's .NET and HTML engines
# are not installed into it (their installers would ask). HOME is the
# scratch folder too, so the prefix's Pictures folder is a fresh one.
export WINEPREFIX="$dir/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME="$dir/home"
mkdir -p "$HOME"
unset XSCREENSAVER_WINDOW SDL_VIDEODRIVER DISPLAY

# The programs last, then Wine's server for this prefix, then the X server.
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wineserver -k 2>/dev/null
  [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
# The prefix is made first, quietly, so that no check's waiting counts it;
# its server then goes, so that the programs' one knows the X display.
wine cmd /c exit >/dev/null 2>&1
wineserver -k 2>/dev/null

# start_xvfb WIDTHxHEIGHT: a private X server for Wine's windows (-noreset:
# see tests/scripts/window_common.bash).
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
  xvfb=$!
  if ! wait_for 20 test -s "$dir/display"; then
    echo "FAILED: Xvfb did not start"; cat "$dir/xvfb.log"; exit 1
  fi
  DISPLAY=":$(head -1 "$dir/display")"
  export DISPLAY
}
