#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Recordings in a window under Xvfb: a GIF ended by SIGTERM is whole, and a
# session typed with xdotool and written by --record-keys replays headless
# to the Print Screen taken at its end; Print Screen with --shot-aspect.
# SIGHUP (a closed terminal) ends a recording as SIGTERM does; outputs that
# cannot be written (a named pipe that nothing reads too) are told before
# the window opens, and a disk that fills during the session as it happens.
# shellcheck source=window_common.bash
source "$(dirname "$0")/window_common.bash"

# first_name FILE...: the name of the first of the files that exists.
first_name() {
  local f
  for f in "$@"; do
    if [ -e "$f" ]; then basename "$f"; return; fi
  done
}

# A complete GIF ends with the trailer byte 0x3B and decodes frame by frame.
gif_frames() { [ "$(tail -c 1 "$1" | od -An -tx1 | tr -d ' ')" = 3b ] && identify "$1" 2>/dev/null | wc -l; }

# ringdrift drifts for a few seconds, then the screen saver's SIGTERM.
mkdir "$dir/drift"
open_window -C "$dir/drift" -e "$dir/ringdrift.log" ringdrift "$ringdrift" --record=drift.gif --record-keys=drift.keys
sleep 3.5
kill -TERM "$program"
check "SIGTERM ends the recording ringdrift" "exits_within 20 $program"
check "with status 0" "[ \${exit_status:-1} -eq 0 ]"
frames=$(gif_frames "$dir/drift/drift.gif")
check "the GIF is whole, with a frame per picture shown ($frames)" "[ \${frames:-0} -ge 3 ]"
check "its pictures are 320x200" "identify -format '%W %H\n' $dir/drift/drift.gif | head -1 | grep -qx '320 200'"
check "the key script is written on SIGTERM too" "grep -Eq '^--clock=[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{2}\$' $dir/drift/drift.keys"
check "no temporary file is left behind" "[ \$(ls $dir/drift | wc -l) -eq 2 ]"

# A ringview session: auto-zoom, a random palette from the real clock's seed,
# a zoom entry and the 640x480 mode; Print Screen at the end, then q.
mkdir "$dir/view"
open_window -C "$dir/view" -e "$dir/ringview.log" ringview "$ringview" --record-keys=session.keys --record=view.gif
for step in "type a" "sleep 2.6" "type p" "key Up" "type e" "type 25" "key BackSpace" "type 7" "key Return" \
  "type -" "type v" "sleep 1.5" "key Print" "sleep 1" "type q"; do
  # shellcheck disable=SC2086
  case $step in sleep*) $step ;; *) xdotool $step; sleep 0.3 ;; esac
done
check "q ends ringview" "exits_within 20 $program"
check "with status 0" "[ \${exit_status:-1} -eq 0 ]"
shot=$(first_name "$dir"/view/ringview-*.png)
check "Print Screen saved a shot" "[ -n '$shot' ]"
check "the session's script has its clock line, the replay commands and a line of keys" \
  "[ \$(wc -l < $dir/view/session.keys) -eq 4 ] && head -n 1 $dir/view/session.keys | grep -q '^--clock=' &&
   [ \$(grep -c '^# .*ringview .*--keys=' $dir/view/session.keys) -eq 2 ]"
check "the waits of auto-zoom are in it" "grep -q '{wait:' $dir/view/session.keys"
"$ringview" --display=headless "$(head -n 1 "$dir/view/session.keys")" \
  --keys="$(tail -n 1 "$dir/view/session.keys"){shot:$dir/replay.png}"
check "the headless replay ends on the screen of the Print Screen" "cmp -s $dir/replay.png $dir/view/$shot"
"$ringview" "$(head -n 1 "$dir/view/session.keys")" \
  --keys="$(tail -n 1 "$dir/view/session.keys"){shot:$dir/window-replay.png}q" 2>"$dir/replay.log" &
program=$!
pids+=("$program")
check "the replay in a window, q added, ends by itself" "exits_within 60 $program && [ \$exit_status -eq 0 ]"
check "on the same screen" "cmp -s $dir/replay.png $dir/window-replay.png"
if ! cmp -s "$dir/replay.png" "$dir/view/$shot"; then cat "$dir/view/session.keys"; fi
# The mode changed, so the recording went on in a second file; its last frame is the end.
check "the 640x480 part of the recording is named on stderr" "grep -q 'view-2.gif' $dir/ringview.log"
convert "$dir/view/view-2.gif" -coalesce "$dir/frames-%03d.png" 2>/dev/null
frames=("$dir"/frames-*.png)
last=""
[ -e "${frames[-1]}" ] && last=${frames[-1]}
check "the last frame of the window's recording is the screen at the end" \
  "[ -n '$last' ] && [ \"\$(compare -metric AE $dir/view/$shot $last null: 2>&1)\" = 0 ]"

# --shot-aspect: Print Screen as the headless shot makes it, 1600x1200.
"$ringview" --display=headless --shot-aspect --keys="{shot:$dir/aspect.png}"
mkdir "$dir/aspect"
open_window -C "$dir/aspect" -e "$dir/aspect.log" ringview "$ringview" --shot-aspect
sleep 0.5
xdotool key Print
wait_for 10 grep -q 'screenshot saved as' "$dir/aspect.log"
xdotool type q
check "q ends ringview" "exits_within 20 $program"
shot=$(first_name "$dir"/aspect/*)
check "the window's Print Screen at the 4:3 shape is 1600x1200" \
  "[ -n '$shot' ] && [ \"\$(identify -format '%w %h' $dir/aspect/$shot)\" = '1600 1200' ]"
check "and equals the headless shot" "cmp -s $dir/aspect.png $dir/aspect/$shot"

mkdir "$dir/hup"
open_window -C "$dir/hup" -e "$dir/hup.log" ringdrift "$ringdrift" --record=hup.gif
sleep 2
kill -HUP "$program"
check "SIGHUP ends the recording ringdrift" "exits_within 20 $program"
check "with status 0" "[ \${exit_status:-1} -eq 0 ]"
hup_frames=$(gif_frames "$dir/hup/hup.gif")
check "the GIF is whole ($hup_frames frames)" "[ \${hup_frames:-0} -ge 1 ]"
check "no temporary file is left behind" "[ \"\$(ls $dir/hup)\" = hup.gif ]"

# Told at the start, with the status of a recording that failed.
# A named pipe that nothing reads is one, rather than a window that freezes
# on its first frame or a program that hangs at its end.
mkdir -m 555 "$dir/closed"
mkfifo -m 666 "$dir/lonely"
chmod 755 "$dir"
for bad in "--record=$dir/none/x.gif" "--record-keys=$dir/none/x.keys" "--record=$dir/closed/x.gif" \
  "--record=$dir/lonely" "--record-keys=$dir/lonely"; do
  err=$(as_user timeout 20 "$ringdrift" "$bad" 2>&1)
  status=$?
  check "$bad: refused at the start, status 1" "[ $status -eq 1 ]"
  check "$bad: saying why ($err)" \
    "grep -Eq '^ringdrift: cannot write (recording|key script) $dir/.*: (No such file or directory|Permission denied|no process reads the pipe)\$' <<<\"\$err\""
done

# A disk that fills: a small tmpfs in a mount namespace of its own.
if "${mount_namespace[@]}" true 2>/dev/null; then
  mkdir "$dir/small"
  # shellcheck disable=SC2016 # the inner shell expands them
  open_window -e "$dir/fill.log" ringdrift "${mount_namespace[@]}" \
    bash -c 'mount -t tmpfs -o size=64k tmpfs "$1" && cd "$1" && exec "$2" --record=fill.gif' bash "$dir/small" "$ringdrift"
  check "the filling disk is told on stderr while the program runs" \
    "wait_for 30 grep -q '^ringdrift: cannot write recording fill.gif: ' $dir/fill.log && kill -0 $program"
  check "and in the title" "wait_for 5 eval 'xdotool getwindowname $window | grep -q \"cannot write recording fill.gif\"'"
  kill -TERM "$program"
  check "SIGTERM then ends it with status 1" "exits_within 20 $program && [ \$exit_status -eq 1 ]"
else
  echo "FAILED: cannot make a mount namespace here (${mount_namespace[*]})"
  fail=1
fi
exit $fail
