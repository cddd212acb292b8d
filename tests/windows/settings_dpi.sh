#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Each program declares per-monitor DPI awareness, as Windows's loader reads
# its manifest (Wine runs every program per-monitor aware, whatever it
# declares). The screen saver's settings dialog under Wine at 96, 144 and
# 192 dpi (the user's LogPixels): laid out for that dpi, every label, choice
# and button shows its whole text inside its control, and every control lies
# inside the dialog.
# shellcheck source=wine_common.bash
source "$(dirname "$0")/wine_common.bash"
for tool in dialog_labels manifest_setting; do
  [ -f "$win/$tool.exe" ] || { echo "FAILED: $win/$tool.exe is missing (target windows_test_tools)"; exit 1; }
done
start_xvfb 1280x960

settings=http://schemas.microsoft.com/SMI/2016/WindowsSettings
for program in ringview.exe ringdrift.exe ringdrift.scr; do
  awareness=$(wine "$win/manifest_setting.exe" "Z:${win//\//\\}\\$program" "$settings" dpiAwareness 2>&1 | tr -d '\r')
  check "$program declares per-monitor awareness, version 2 first ($awareness)" \
    "[ '$awareness' = 'PerMonitorV2, PerMonitor' ]"
done

for dpi in 96 144 192; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  timeout 60 wine "$win/dialog_labels.exe" >"$dir/labels.txt" 2>/dev/null
  status=$?
  tr -d '\r' <"$dir/labels.txt"
  check "the dialog is laid out for $dpi dpi" "grep -qx 'dpi $dpi' <(tr -d '\r' <'$dir/labels.txt')"
  check "at $dpi dpi every text fits its control" "[ $status -eq 0 ]"
done
exit $fail
