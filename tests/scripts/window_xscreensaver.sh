#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# ringdrift under Debian's XScreenSaver: added to a scratch ~/.xscreensaver
# by --xscreensaver-install while XScreenSaver runs, which is told to read it
# again; activated, it shows its picture over the whole X screen;
# deactivated, it ends and leaves no process. Run as
# the settings dialog's preview runs it (that line's command with
# " --window-id ID" of a small child window appended), it draws into that
# window and ends when the window goes; and the dialog itself,
# xscreensaver-settings, shows it in its preview pane.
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

# The user's settings without a list of savers: --xscreensaver-install adds
# the system's list, then Ring Drift after its last entry.
system=$(awk '/^\*programs:/ {on = 1} on && /--root/ {n++} on && !/\\$/ {exit} END {print n}' \
  /etc/X11/app-defaults/XScreenSaver)
printf '%s\n' 'mode: one' "selected: $system" 'timeout: 1:00:00' 'lock: False' 'fade: False' 'unfade: False' \
  'splash: False' >"$home/.xscreensaver"
chown --reference="$home" "$home/.xscreensaver"

# Our ringdrift processes: those running the copy. Only shell builtins: a
# command started for each process of a busy machine would make one look
# take longer than the waits below.
ours() {
  local exe pid state
  for exe in /proc/[0-9]*/exe; do
    [[ $exe -ef $home/bin/ringdrift ]] || continue
    pid=${exe#/proc/}
    pid=${pid%/exe}
    # Not yet reaped is gone all the same.
    read -r _ _ state _ <"/proc/$pid/stat" 2>/dev/null || continue
    [ "$state" = Z ] || echo "$pid"
  done
}

# Polled by wait_for, so the process list is read anew each time.
ringdrift_runs() { [ -n "$(ours)" ]; }
ringdrift_gone() { [ -z "$(ours)" ]; }

"${as_user[@]}" xscreensaver -no-splash >"$dir/xscreensaver.log" 2>&1 &
pids+=($!)
check "XScreenSaver answers" "wait_for 30 ${as_user[*]} xscreensaver-command -time >/dev/null"
installed=$("${as_user[@]}" "$home/bin/ringdrift" --xscreensaver-install)
check "--xscreensaver-install adds Ring Drift and tells the running XScreenSaver" \
  "[ \"\$installed\" = 'ringdrift: added Ring Drift to the savers in $home/.xscreensaver (the old file is $home/.xscreensaver.before-ringdrift); XScreenSaver was told to read it again' ]"
echo "$installed"
check "XScreenSaver answers again" "wait_for 30 ${as_user[*]} xscreensaver-command -time >/dev/null"
# The copy's full path: the daemon puts its own program folder first on the
# hacks' PATH, where an installed package's ringdrift would be found. Told
# again, the daemon reads the file anew.
"${as_user[@]}" sed -i "s|  ringdrift --root|  $home/bin/ringdrift --root|" "$home/.xscreensaver"
check "the settings name the copy under test by its full path" "grep -qF '  $home/bin/ringdrift --root' $home/.xscreensaver"
"${as_user[@]}" xscreensaver-command -restart >/dev/null 2>&1
check "XScreenSaver answers after reading it" "wait_for 30 ${as_user[*]} xscreensaver-command -time >/dev/null"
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

# The settings dialog's preview: the programs: entry's command, the pane's
# window id appended, run by the shell as the dialog runs it.
line=$("$home/bin/ringdrift" --xscreensaver-line)
# shellcheck disable=SC2016 # check evaluates it
check "the entry is labelled Ring Drift" '[ "$line" = "  \"Ring Drift\"  ringdrift --root  \\n\\" ]'
command=$(sed -E 's/^ *"[^"]*" *//; s/ *\\n\\$//' <<<"$line")
command="$home/bin/$command"
test_window pane 200 150
preview=$window_id
"${as_user[@]}" sh -c "exec $command --window-id $(printf '0x%x' "$preview")" 2>"$dir/preview.log" &
program=$!
pids+=("$program")
small_picture() {
  import -window "$1" "$dir/preview.png" &&
    [ "$(convert "$dir/preview.png" -format '%wx%h' info:)" = "$2" ] &&
    [ "$(convert "$dir/preview.png" -format '%k' info:)" -ge 8 ] &&
    [ "$(convert "$dir/preview.png" -fill black +opaque white -colorspace gray -format '%[fx:mean<0.5]' info:)" = 1 ]
}
check "'$command --window-id ID' draws into the small child window" "wait_for 20 small_picture $preview 200x150"
"$tool" destroy "$preview"
check "the preview ends when its window is destroyed" "exits_within 20 $program"
check "with status 0" "[ \${exit_status:-1} -eq 0 ]"
check "and says nothing" "[ ! -s $dir/preview.log ]"
[ -s "$dir/preview.log" ] && cat "$dir/preview.log"

# The settings dialog itself, as the user: its preview pane runs the entry.
if command -v xscreensaver-settings >/dev/null; then
  "${as_user[@]}" xscreensaver-settings >"$dir/settings.log" 2>&1 &
  settings=$!
  pids+=("$settings")
  # The pane's window: the id the dialog appended to ringdrift's command line.
  pane() {
    local pid args
    for pid in $(ours); do
      mapfile -d '' args <"/proc/$pid/cmdline"
      [ "${args[*]:1}" = "--root --window-id ${args[-1]}" ] && echo "${args[-1]}" && return
    done
    return 1
  }
  check "the dialog runs 'ringdrift --root --window-id ID' for its preview" "wait_for 60 pane >/dev/null"
  pane=$(pane)
  geometry=$(xwininfo -id "$pane" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  check "the dialog's preview pane shows ringdrift's picture" "wait_for 20 small_picture $pane $geometry"
  kill "$settings"
  check "closing the dialog ends the preview" "wait_for 30 ringdrift_gone"
  [ $fail -eq 0 ] || cat "$dir/settings.log"
fi
exit $fail
