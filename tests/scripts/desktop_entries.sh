#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The desktop entries are valid, start the installed programs and name icons
# that exist in every installed size.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
fail=0
source "$(dirname "$0")/checks.bash"

if ! command -v desktop-file-validate >/dev/null; then
  echo "skipped: desktop-file-validate is missing (tools/setup.sh test installs desktop-file-utils)"
  exit 77
fi

for program in ringview ringdrift; do
  entry=$root/data/$program.desktop
  out=$(desktop-file-validate "$entry" 2>&1); status=$?
  check "$program.desktop is valid: $out" "[ $status -eq 0 ] && [ -z \"\$out\" ]"
  check "$program.desktop starts $program" "grep -qx 'Exec=$program' '$entry'"
  check "$program.desktop names its icon" "grep -qx 'Icon=$program' '$entry'"
  for size in 48 128 256; do
    icon=$root/data/icons/${size}x${size}/$program.png
    # The PNG header holds the width and the height as 32-bit values.
    expected=$(printf '%08x%08x' "$size" "$size")
    check "$icon is a ${size}x${size} PNG" \
      "[ \"\$(od -An -tx1 -j16 -N8 '$icon' 2>/dev/null | tr -d ' \n')\" = $expected ]"
  done
done

# MATE's screen-saver theme, with the paths of an install under /usr.
theme=$(mktemp --suffix=.desktop)
trap 'rm -f "$theme"' EXIT
sed 's|@RING_FULL_BINDIR@|/usr/games|' "$root/data/screensavers/ringdrift.desktop.in" >"$theme"
out=$(desktop-file-validate "$theme" 2>&1 | grep -v 'does not contain a registered main category')
check "the MATE theme is valid: $out" "[ -z \"\$out\" ]"
for line in 'TryExec=/usr/games/ringdrift' 'Exec=/usr/games/ringdrift --root' 'Categories=Screensaver;' \
            'OnlyShowIn=MATE;'; do
  check "the MATE theme has $line" "grep -qxF '$line' '$theme'"
done

# One name for the saver: its XScreenSaver entry, its settings, the MATE
# theme, the README and the manual page.
ringdrift=$2
name="Ring Drift"
check "--xscreensaver-line labels the entry '$name'" "\"$ringdrift\" --xscreensaver-line | grep -qF '\"$name\"  ringdrift --root'"
check "the settings are labelled '$name'" "grep -qF '_label=\"$name\"' '$root/data/xscreensaver/ringdrift.xml'"
check "the MATE theme is named '$name'" "grep -qxF 'Name=$name' '$theme'"
for doc in README.md man/ringdrift.6; do
  check "$doc gives the entry with its label" "grep -qF '\"$name\"  ringdrift' '$root/$doc'"
done
exit $fail
