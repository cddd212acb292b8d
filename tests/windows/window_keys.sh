#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# ringview.exe's window under Wine on Xvfb: keys typed into it with xdotool
# reach the program, and Print Screen then saves into the user's Pictures
# folder (of a user named Jörg, beyond the ANSI code page) what the native
# headless run saves; closing the window ends it.
# shellcheck source=wine_common.bash
source "$(dirname "$0")/wine_common.bash"
start_xvfb 1280x1024

# The user's Pictures folder, as Windows keeps it for each user.
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' /v 'My Pictures' \
  /t REG_EXPAND_SZ /d 'C:\users\Jörg\Pictures' /f >/dev/null 2>&1
pictures="$WINEPREFIX/drive_c/users/Jörg/Pictures"

"$native/ringview" --display=headless --keys="hdP{Enter}12{Enter}{Up}{shot:$dir/headless.png}"

mkdir "$dir/run"
open_window -C "$dir/run" -e "$dir/ringview.log" ringview wine "$win/ringview.exe"
press "type h" "type d" "type P" "key Return" "type 12" "key Return" "key Up"

# Print Screen until a shot equals the headless one.
check "the shot after the typed keys equals the headless shot, pixels and palette" \
  "wait_for 30 shot_equals $dir/headless.png '$pictures' $dir/ringview.log"
check "the shots land in the Pictures folder as ringview-YYYYMMDD-HHMMSS.png" \
  "ls '$pictures' | grep -Eq '^ringview-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png\$'"
check "the message names the shot's Windows path as it is" \
  "grep -qF 'C:\\users\\Jörg\\Pictures\\ringview-' '$dir/ringview.log'"
check "none lands beside the program's working folder" "[ -z \"\$(ls '$dir/run')\" ]"

xdotool type q
check "q ends ringview.exe" "exits_within 20 $program"
check "with status 0" "[ \${exit_status:-1} -eq 0 ]"
exit $fail
