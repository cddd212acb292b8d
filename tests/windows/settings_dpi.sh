#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The screen saver's settings dialog under Wine at 96, 144 and 192 dpi (the
# user's LogPixels): laid out for that dpi, which the programs' manifest lets
# them see, every label, choice and button shows its whole text inside its
# control, and every control lies inside the dialog.
# shellcheck source=wine_common.bash
source "$(dirname "$0")/wine_common.bash"
[ -f "$win/dialog_labels.exe" ] || { echo "FAILED: $win/dialog_labels.exe is missing (target windows_test_tools)"; exit 1; }
start_xvfb 1280x960

for dpi in 96 144 192; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  timeout 60 wine "$win/dialog_labels.exe" >"$dir/labels.txt" 2>/dev/null
  status=$?
  tr -d '\r' <"$dir/labels.txt"
  check "the dialog is laid out for $dpi dpi" "grep -qx 'dpi $dpi' <(tr -d '\r' <'$dir/labels.txt')"
  check "at $dpi dpi every text fits its control" "[ $status -eq 0 ]"
done
exit $fail
