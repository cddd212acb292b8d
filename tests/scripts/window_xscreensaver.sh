#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# ringdrift under Debian's XScreenSaver: listed in a scratch ~/.xscreensaver
# with the line --xscreensaver-line prints, activated, it shows its picture
# over the whole X screen; deactivated, it ends and leaves no process; run as
# the settings dialog's preview runs it (--window-id ID), it draws into a
# small window.
source "$(dirname "$0")/window_common.bash"
for t in xscreensaver xscreensaver-command; do
  command -v $t >/dev/null || { echo "SKIPPED: $t is missing (tools/setup.sh test installs xscreensaver)"; exit 77; }
done

# XScreenSaver starts no hacks as root: then the saver and its hack run as
# nobody, from a copy of ringdrift in a scratch home that nobody can read.
home=$(mktemp -d)
chmod 755 "$home"
mkdir "$home/bin"
cp "$ringdrift" "$home/bin/ringdrift"
as_user=(env HOME="$home" PATH="$home/bin:$PATH" DISPLAY="$DISPLAY")
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${as_user[@]}")
fi
cleanup_home() {
  cleanup
  rm -rf "$home"
}
trap cleanup_home EXIT

{
  # shellcheck disable=SC1003 # the backslash continues the programs: line
  printf '%s\n' 'mode: one' 'selected: 0' 'timeout: 1:00:00' 'lock: False' 'fade: False' 'unfade: False' \
    'splash: False' 'programs: \'
  "$home/bin/ringdrift" --xscreensaver-line
  echo
} >"$home/.xscreensaver"
chown --reference="$home" "$home/.xscreensaver"

# Our ringdrift processes: those running the copy.
ours() {
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$home/bin/ringdrift" ] || continue
    pid=${exe#/proc/}
    pid=${pid%/exe}
    # Not yet reaped is gone all the same.
    [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = Z ] || echo "$pid"
  done
}

# Polled by wait_for, so the process list is read anew each time.
ringdrift_runs() { [ -n "$(ours)" ]; }
ringdrift_gone() { [ -z "$(ours)" ]; }

"${as_user[@]}" xscreensaver -no-splash >"$dir/xscreensaver.log" 2>&1 &
pids+=($!)
check "XScreenSaver answers" "wait_for 30 ${as_user[*]} xscreensaver-command -time >/dev/null"
"${as_user[@]}" xscreensaver-command -activate >/dev/null 2>&1
check "activated, XScreenSaver runs ringdrift" "wait_for 30 ringdrift_runs"

# full_screen: the 1280x960 picture spans the screen from edge to edge.
full_screen() {
  import -window root "$dir/screen.png" &&
    for crop in 40x900+0+62 40x900+1240+62 600x400+340+300; do
      [ "$(convert "$dir/screen.png" -crop "$crop" -format '%k' info:)" -ge 4 ] || return 1
    done
}
check "the X screen shows ringdrift's picture full screen" "wait_for 30 full_screen"

"${as_user[@]}" xscreensaver-command -deactivate >/dev/null 2>&1
sent=$(date +%s%N)
check "deactivated, ringdrift ends" "wait_for 30 ringdrift_gone"
echo "ringdrift ended $((($(date +%s%N) - sent) / 1000000)) ms after -deactivate returned"
check "no ringdrift process is left" "[ -z \"\$(ours)\" ]"
[ $fail -eq 0 ] || cat "$dir/xscreensaver.log"

# The settings dialog's preview: --window-id with the id as the next argument.
"$tool" create 200 150 >"$dir/id" &
pids+=($!)
wait_for 20 test -s "$dir/id"
preview=$(head -1 "$dir/id")
"${as_user[@]}" ringdrift --window-id "$(printf '0x%x' "$preview")" 2>"$dir/preview.log" &
program=$!
pids+=("$program")
small_picture() {
  import -window "$preview" "$dir/preview.png" &&
    [ "$(convert "$dir/preview.png" -format '%wx%h' info:)" = 200x150 ] &&
    [ "$(convert "$dir/preview.png" -format '%k' info:)" -ge 8 ] &&
    [ "$(convert "$dir/preview.png" -fill black +opaque white -colorspace gray -format '%[fx:mean<0.5]' info:)" = 1 ]
}
check "the preview form draws into the small window" "wait_for 20 small_picture"
kill -TERM $program
check "the preview ends on SIGTERM" "exits_within 20 $program"
exit $fail
