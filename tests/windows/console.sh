#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# ringview.exe and ringdrift.exe are built for the GUI subsystem, so that
# Explorer opens no console beside them; started from cmd.exe with their
# output redirected, --help, --version and the refusals still reach the
# files, and the help lists only what works on Windows, quoted as cmd.exe
# quotes.
# shellcheck source=wine_common.bash
source "$(dirname "$0")/wine_common.bash"

# subsystem FILE: the Subsystem field of the PE optional header (2: GUI, 3: console).
subsystem() {
  local header
  header=$(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ')
  od -An -tu2 -j $((header + 92)) -N 2 "$1" | tr -d ' '
}
for program in ringview.exe ringdrift.exe ringdrift.scr; do
  check "$program is built for the GUI subsystem" "[ '$(subsystem "$win/$program")' = 2 ]"
done

mkdir "$dir/run"
cp "$win/ringview.exe" "$win/ringdrift.exe" "$dir/run"
cd "$dir/run" || exit 1
wine cmd /c "ringview.exe --help > help.txt" >/dev/null 2>&1
check "ringview.exe --help in cmd ends with status 0" "[ $? -eq 0 ]"
check "--help reaches the redirected file" "grep -q '^usage: ringview' help.txt"
check "--help lists the Windows options" "grep -q -- '--record=FILE.gif' help.txt && grep -q -- '--fullscreen' help.txt"
for foreign in "X window" --root XSCREENSAVER_WINDOW xscreensaver "'"; do
  check "--help does not offer $foreign" "! grep -qF -- \"$foreign\" help.txt"
done
check "--help quotes its example as cmd.exe does" "grep -qF '\"h{Enter}7{Enter}{shot:a.png}\"' help.txt"
wine cmd /c "ringdrift.exe --version > version.txt" >/dev/null 2>&1
check "ringdrift.exe --version reaches the redirected file" "grep -q '^ringdrift [0-9]' version.txt"
wine cmd /c "ringview.exe --root 2> error.txt" >/dev/null 2>&1
check "a refused option ends with status 2" "[ $? -eq 2 ]"
check "its message reaches the redirected file" "grep -qF \"ringview: unknown or malformed option '--root'\" error.txt"
exit $fail
