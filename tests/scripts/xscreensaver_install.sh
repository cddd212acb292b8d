#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# ringdrift --xscreensaver-install in a scratch home, with no display (so no
# daemon to tell): a missing ~/.xscreensaver is made with every saver of
# XScreenSaver's defaults and Ring Drift last; a second run changes nothing;
# an existing file gets the entry at its list's end and a backup; a file that
# may not be written is refused in one line with everything left as it was.
source "$(dirname "$0")/script_common.bash"
defaults=/etc/X11/app-defaults/XScreenSaver
[ -r $defaults ] || { echo "SKIPPED: $defaults is missing (tools/setup.sh test installs xscreensaver)"; exit 77; }

# A home that the user who runs the program (nobody, under root) owns.
home=$(mktemp -d)
chmod 755 "$home"
trap 'rm -rf "$dir" "$home"' EXIT
own() { [ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$home"; }
own
install() { as_user env -u DISPLAY HOME="$home" "$ringdrift" --xscreensaver-install >"$dir/out" 2>"$dir/err"; }
file=$home/.xscreensaver
backup=$home/.xscreensaver.before-ringdrift
entries() { grep -c -- '--root.*\\n' "$1"; }
line='  "Ring Drift"  ringdrift --root  \n'

install
check "missing file: exit 0" "[ $? -eq 0 ]"
check "missing file: one line says it was made from the defaults" \
  "[ \"\$(cat $dir/out)\" = \"ringdrift: made $file from $defaults with Ring Drift added to its savers; XScreenSaver reads it when it starts\" ]"
check "missing file: nothing on stderr" "[ ! -s $dir/err ]"
system=$(awk '/^\*programs:/ {on = 1} on && /--root/ {n++} on && !/\\$/ {exit} END {print n}' $defaults)
check "every one of the system's $system savers is kept, and Ring Drift added" "[ \$(entries $file) -eq $((system + 1)) ]"
check "Ring Drift ends the list" "[ \"\$(tail -1 $file)\" = '$line' ]"
check "no backup of a file that was not there" "[ ! -e $backup ]"
cp "$file" "$dir/made"

install
check "second run: exit 0" "[ $? -eq 0 ]"
check "second run: says nothing changed" \
  "[ \"\$(cat $dir/out)\" = 'ringdrift: Ring Drift is in $file already: nothing changed' ]"
check "second run: the file is as it was" "cmp -s $file $dir/made"
check "second run: no backup" "[ ! -e $backup ]"

# A file as xscreensaver-settings writes it: its other lines and the
# selected saver stay, and the entry joins the end of the list.
# shellcheck disable=SC1003 # the backslashes continue the list
head=('# XScreenSaver Preferences File' 'mode:		one' 'selected:	1' 'programs:	\' '		  maze --root	\n\')
tail=('' 'pointerHysteresis: 10')
printf '%s\n' "${head[@]}" '-		  qix --root	\n' "${tail[@]}" >"$file"
# shellcheck disable=SC1003
printf '%s\n' "${head[@]}" '-		  qix --root	\n\' "$line" "${tail[@]}" >"$dir/expected"
chmod 600 "$file"
own
cp "$file" "$dir/old"
install
check "existing file: exit 0" "[ $? -eq 0 ]"
check "existing file: one line names the backup" \
  "[ \"\$(cat $dir/out)\" = 'ringdrift: added Ring Drift to the savers in $file (the old file is $backup); XScreenSaver reads it when it starts' ]"
check "existing file: the backup holds the old file" "cmp -s $backup $dir/old"
check "existing file: the entry follows the last one, all else kept" \
  "cmp -s $dir/expected $file"
check "existing file: its permissions are kept" "[ \$(stat -c %a $file) = 600 ]"

# Refused: a file without write permission.
rm -f "$backup"
printf '%s\n' 'programs: maze --root \n' >"$file"
chmod 444 "$file"
own
cp "$file" "$dir/old"
install
check "read-only file: exit 1" "[ $? -eq 1 ]"
check "read-only file: one line says why" \
  "[ \"\$(cat $dir/err)\" = 'ringdrift: cannot change $file: Permission denied; it is left as it was' ]"
check "read-only file: nothing printed on stdout" "[ ! -s $dir/out ]"
check "read-only file: the file is as it was" "cmp -s $file $dir/old"
check "read-only file: no backup and no temporary file left" "[ \"\$(ls -A $home)\" = .xscreensaver ]"
exit $fail
