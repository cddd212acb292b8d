#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Print Screen in bad surroundings, under Xvfb: links planted at the names it
# would take, a looping link, a directory it may not write, two windows
# shooting at once. Each row checks the program goes on, what it says, and
# the files it leaves.
source "$(dirname "$0")/window_common.bash"

chmod 711 "$dir"
ringview=$(realpath "$ringview")

# plant_links DIR TARGET: a link to TARGET at every Print Screen name of the
# next ten seconds, and at its -2 form.
plant_links() {
  local t
  for t in $(seq 0 9); do
    local stamp
    stamp=$(date -d "@$(($(date +%s) + t))" +%Y%m%d-%H%M%S)
    ln -sfn "$2" "$1/ringview-$stamp.png"
    ln -sfn "$2" "$1/ringview-$stamp-2.png"
  done
}

# shoot DIR [as_user]: starts ringview in DIR, presses Print Screen three
# times, quits; its messages in $dir/shoot.log, its status in $exit_status.
shoot() {
  local where=$1 program window
  shift
  if [ $# -eq 0 ]; then
    (cd "$where" && exec "$ringview" 2>"$dir/shoot.log") &
  else
    (cd "$where" && "$@" "$ringview" 2>"$dir/shoot.log") &
  fi
  program=$!
  pids+=("$program")
  window=$(find_window ringview) || return 1
  xdotool windowfocus --sync "$window"
  # One at a time, each waited for: presses queued behind a busy program
  # read as a held key, which takes one shot.
  for n in 1 2 3; do
    xdotool key Print
    wait_for 20 messages "$dir/shoot.log" "$n" || break
  done
  xdotool type q
  exits_within 20 $program
}
# messages FILE N: FILE has N screenshot messages or more.
messages() {
  # shellcheck disable=SC2086
  [ "$(cat $1 | grep -c screenshot)" -ge "$2" ]
}
windows_open() { [ "$(xdotool search --onlyvisible --name '^ringview$' | wc -l)" -eq "$1" ]; }
saved() { grep -c '^ringview: screenshot saved as ' "$dir/shoot.log"; }

mkdir "$dir/loops"
plant_links "$dir/loops" loop
for f in "$dir"/loops/*; do ln -sfn "$(basename "$f")" "$f"; done
shoot "$dir/loops"
check "looping links at the names: the program goes on to exit 0" "[ \${exit_status:-1} -eq 0 ]"
check "looping links at the names: three shots saved at other names" "[ \$(saved) -eq 3 ]"
check "looping links at the names: the links stay links" \
  "[ \$(find $dir/loops -type l | wc -l) -eq 20 ] && [ \$(find $dir/loops -type f -name '*.png' | wc -l) -eq 3 ]"

mkdir "$dir/dangling"
plant_links "$dir/dangling" "$dir/planted"
shoot "$dir/dangling"
check "dangling links at the names: exit 0" "[ \${exit_status:-1} -eq 0 ]"
check "dangling links at the names: three shots saved" "[ \$(saved) -eq 3 ]"
check "dangling links at the names: nothing lands at their target" "[ ! -e $dir/planted ]"

mkdir "$dir/locked" && chmod 555 "$dir/locked"
shoot "$dir/locked" as_user
check "unwritable directory: exit 0" "[ \${exit_status:-1} -eq 0 ]"
check "unwritable directory: each shot reported with the reason" \
  "[ \$(grep -cE '^ringview: cannot write screenshot ringview-[0-9]{8}-[0-9]{6}(-[0-9]+)?\\.png: Permission denied\$' $dir/shoot.log) -eq 3 ]"
check "unwritable directory: nothing is left" "[ -z \"\$(ls -A $dir/locked)\" ]"
chmod 000 "$dir/locked"
shoot "$dir/locked" as_user
check "directory without permissions: exit 0" "[ \${exit_status:-1} -eq 0 ]"
check "directory without permissions: each shot reported with the reason" \
  "[ \$(grep -c 'cannot write screenshot .*: Permission denied\$' $dir/shoot.log) -eq 3 ]"

# Two windows in one directory, each pressing Print Screen twenty times at once.
mkdir "$dir/two"
for n in 1 2; do
  (cd "$dir/two" && exec "$ringview" 2>"$dir/two-$n.log") &
  pids+=($!)
done
if ! wait_for 60 windows_open 2; then
  echo "FAILED: two windows: they do not open"; cat "$dir"/two-*.log; exit 1
fi
mapfile -t windows < <(xdotool search --onlyvisible --name '^ringview$')
# Each window's press goes to it as typed input while it has the focus, both
# presses in the same moment, then both shots are waited for. Typed events
# carry the server's time, so a release and the next press, queued together
# behind a busy program, never read as a held key, as sent events without a
# time would.
for shots in $(seq 1 20); do
  for n in 1 2; do
    xdotool windowfocus --sync "${windows[n - 1]}" key Print
  done
  for n in 1 2; do
    wait_for 20 messages "$dir/two-$n.log" "$shots" || break 2
  done
done
check "two windows: every shot reported saved" "[ \$(cat $dir/two-*.log | grep -c 'screenshot saved as') -eq 40 ]"
check "two windows: every shot has a file of its own" \
  "[ \$(cat $dir/two-*.log | grep -o 'ringview-[0-9-]*\\.png' | sort -u | wc -l) -eq 40 ]"
check "two windows: 40 PNG files, no temporary ones" \
  "[ \$(ls -A $dir/two | grep -cE '^ringview-[0-9-]+\\.png\$') -eq 40 ] && [ \$(ls -A $dir/two | wc -l) -eq 40 ]"
for w in "${windows[@]}"; do
  xdotool windowfocus --sync "$w" type q
done
exit $fail
