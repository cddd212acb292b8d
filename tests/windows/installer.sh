#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The installer under Wine, as an administrator runs it: /S installs both
# programs under Program Files with their Start-menu entries, the screen
# saver into the system folder and an uninstall entry (publisher, version,
# icon, size); each program carries its version information; the installed
# saver runs with /s; the uninstaller, answered No to its question, keeps
# only the saver's settings; and its /S removes everything the installer
# added, the saver's settings too.
# shellcheck source=wine_common.bash
source "$(dirname "$0")/wine_common.bash"
setups=("$win"/ringview-*-setup.exe)
setup=${setups[0]}
[ -f "$setup" ] || { echo "FAILED: the installer is missing (make windows)"; exit 1; }
version=${setup##*/ringview-}
version=${version%-setup.exe}
start_xvfb 1024x768

c="$WINEPREFIX/drive_c"
home="$c/Program Files/Ring View"
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Ring View"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ringview'
# What the prefix holds: every file and folder, and the software keys.
state() {
  (cd "$c" && find . | sort)
  for root in HKLM HKCU; do
    wine reg export "$root\\Software" "$dir/export.reg" /y >/dev/null 2>&1
    iconv -f UTF-16 -t UTF-8 "$dir/export.reg"
  done
}
state | grep -v '^\./windows/inf/.*\.pnf$' >"$dir/before.txt"

wine "$setup" /S
check "the silent install ends with status 0" "[ $? -eq 0 ]"
for file in ringview.exe ringdrift.exe; do
  check "$file is installed as built" "cmp -s '$win/$file' '$home/$file'"
done
check "README.txt, LICENSE.txt and the uninstaller are installed" \
  "[ -s '$home/README.txt' ] && [ -s '$home/LICENSE.txt' ] && [ -s '$home/uninstall.exe' ]"
# The README begins with what a Windows user needs, then the manual, as Notepad shows it.
tr -d '\r' <"$home/README.txt" >"$dir/readme.txt"
crlf() { [ "$(grep -c $'\r$' "$1")" -eq "$(wc -l <"$1")" ]; }
check "README.txt has Windows line ends" "crlf '$home/README.txt'"
check "README.txt begins as the Windows README" "head -1 '$dir/readme.txt' | grep -qx 'Ring View and Ring Drift for Windows'"
for part in "Installing the screen saver" "Where the shots go" "The keys" "SmartScreen" "Keys of ringview" "On Windows"; do
  check "README.txt has '$part'" "grep -q '$part' '$dir/readme.txt'"
done
for part in "apt-get" "make run" "make windows" "](" "cmake " "\`"; do
  check "README.txt has no '$part'" "! grep -qF '$part' '$dir/readme.txt'"
done
check "the saver is in the 64-bit system folder" "cmp -s '$win/ringdrift.scr' '$c/windows/system32/ringdrift.scr'"
check "and not in SysWOW64" "[ ! -e '$c/windows/syswow64/ringdrift.scr' ]"
for entry in "Ring View.lnk:Ring View\\ringview.exe" "Ring Drift.lnk:Ring View\\ringdrift.exe"; do
  check "the Start menu's ${entry%%:*} starts ${entry#*:}" "grep -qaF '${entry#*:}' '$menu/${entry%%:*}'"
done
wine reg query "$key" >"$dir/entry.txt" 2>&1
for value in "DisplayName *REG_SZ *Ring View" "DisplayVersion *REG_SZ *$version" "Publisher *REG_SZ *[A-Za-z]" \
  'DisplayIcon *REG_SZ *C:\\Program Files\\Ring View\\ringview.exe,0' \
  'UninstallString *REG_SZ *"C:\\Program Files\\Ring View\\uninstall.exe"' 'QuietUninstallString .*" /S'; do
  check "the uninstall entry has $value" "grep -q '$value' '$dir/entry.txt'"
done
# Its size, in KiB, is what was installed.
size=$(grep EstimatedSize "$dir/entry.txt" | grep -o '0x[0-9a-f]*')
files=$(($(du -k --apparent-size -s "$home" | cut -f1) + $(du -k --apparent-size "$c/windows/system32/ringdrift.scr" | cut -f1)))
check "the uninstall entry's size ($((size)) KiB) is the installed files' ($files KiB)" \
  "[ $((size)) -ge $((files - 8)) ] && [ $((size)) -le $((files + 8)) ]"
for file in "$home/ringview.exe" "$home/ringdrift.exe" "$c/windows/system32/ringdrift.scr" "$setup"; do
  wine "$win/version_info.exe" "$(winepath -w "$file")" >"$dir/version.txt" 2>&1
  check "${file##*/} names its product, version and publisher" \
    "grep -q '^ProductName=Ring View' '$dir/version.txt' && grep -q '^ProductVersion=$version' '$dir/version.txt' &&
     grep -q '^CompanyName=[A-Za-z]' '$dir/version.txt' && grep -q '^LegalCopyright=Copyright' '$dir/version.txt'"
done

# The installed saver, as Windows starts it once the user picked it.
wine reg add 'HKCU\Software\ringview\ringdrift' /v StartIn640x480 /t REG_DWORD /d 1 /f >/dev/null 2>&1
wine 'C:\windows\system32\ringdrift.scr' /s >"$dir/saver.log" 2>&1 &
saver=$!
pids+=("$saver")
covers() {
  local window
  window=$(xdotool search --onlyvisible --name '^ringdrift$' | head -1) && [ -n "$window" ] &&
    xdotool getwindowgeometry "$window" | grep -q 'Geometry: 1024x768'
}
check "the installed saver's /s covers the screen" "wait_for 30 covers"
draws() { [ "$(import -window root "$dir/s.png" && convert "$dir/s.png" -format %k info:)" -ge 8 ]; }
check "and draws a picture" "wait_for 20 draws"
xdotool key x
check "a key ends it, with status 0" "exits_within 20 $saver && [ \$exit_status -eq 0 ]"

# The uninstaller runs from a copy in the temporary folder, which Windows
# removes at the next start.
gone() { [ ! -e "$home" ] && [ ! -e "$c/windows/system32/ringdrift.scr" ]; }
settings_kept() { wine reg query 'HKCU\Software\ringview\ringdrift' /v StartIn640x480 >/dev/null 2>&1; }
# uninstall_window N: the Nth window of the uninstaller (the second is its question), once shown.
uninstall_window() {
  wait_for 30 eval "[ \$(xdotool search --onlyvisible --name '^Ring View Uninstall' | wc -l) -ge $1 ]" &&
    xdotool search --onlyvisible --name '^Ring View Uninstall' | sed -n "$1p"
}

# As a user uninstalls: Uninstall, then No to removing the saver's settings, then Close.
wine "C:\\Program Files\\Ring View\\uninstall.exe" &
window=$(uninstall_window 1)
check "the uninstaller opens its window" "[ -n '$window' ]"
timeout 20 xdotool windowfocus --sync "$window" key Return
question=$(uninstall_window 2)
check "the uninstaller asks about the saver's settings" "[ -n '$question' ]"
timeout 20 xdotool windowfocus --sync "$question" key n
check "the uninstall removes the programs" "wait_for 60 gone"
# Close, once the uninstall has finished and the button is enabled.
closed() {
  timeout 5 xdotool windowfocus --sync "$window" key Return
  sleep 0.5
  ! xdotool search --onlyvisible --name '^Ring View Uninstall' >/dev/null
}
check "Close ends the uninstaller" "wait_for 30 closed"
check "the settings stay when the user says No" settings_kept
timeout 60 wineserver -w

wine "$setup" /S
wine "C:\\Program Files\\Ring View\\uninstall.exe" /S
check "the silent uninstall starts with status 0" "[ $? -eq 0 ]"
check "the silent uninstall removes the programs" "wait_for 60 gone"
timeout 60 wineserver -w
# Wine itself adds precompiled driver files (windows/inf/*.pnf) once a
# program has opened a window.
state | grep -v -e '/Temp/~nsu[^/]*\.tmp' -e '^\./windows/inf/.*\.pnf$' >"$dir/after.txt"
check "nothing else is left: files, shortcuts, the uninstall entry, the saver's settings" \
  "diff '$dir/before.txt' '$dir/after.txt'"
exit $fail
