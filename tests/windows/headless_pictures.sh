#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Under Wine, both Windows programs draw what the native ones draw: a table
# of key scripts whose shots (pixels, palette, pixel aspect) and recordings
# are equal byte for byte. The table takes in the integer and the real path,
# squares and cubes, sums and differences, both modes and random palettes;
# a shot taken again at the same name replaces the first.
# shellcheck source=wine_common.bash
source "$(dirname "$0")/wine_common.bash"

cases=(
  "ringview {shot:S}"
  "ringview hdP{Enter}12{Enter}{Up}{shot:S}"
  "ringview {Enter}5000{Enter}{shot:S}"
  "ringview h{Enter}900{Enter}p{shot:S}"
  "ringview v-{Enter}300{Enter}p{shot:S}"
  "ringview vh{Enter}77777{Enter}{shot:S}"
  "ringdrift {wait:6}{shot:S}"
  "ringdrift hv7{shot:S}"
  "ringdrift d9p{shot:S}"
  "ringdrift h{wait:3}p{shot:S}"
  "ringview {shot:S}h-{shot:S}"
)
mkdir "$dir/native" "$dir/windows"
n=0
for entry in "${cases[@]}"; do
  n=$((n + 1))
  program=${entry%% *}
  script=${entry#* }
  (cd "$dir/native" && "$native/$program" --display=headless --keys="${script//S/$n.png}" >/dev/null)
  (cd "$dir/windows" && wine "$win/$program.exe" --display=headless --keys="${script//S/$n.png}" >/dev/null)
  check "$program '$script': the Windows shot equals the native one" "cmp -s '$dir/native/$n.png' '$dir/windows/$n.png'"
done

# The recorder, with a mode switch (two files) and a palette.
script='{wait:2}p{wait:1}v{wait:1}'
(cd "$dir/native" && "$native/ringdrift" --display=headless --keys="$script" --record=drift.gif 2>/dev/null)
(cd "$dir/windows" && wine "$win/ringdrift.exe" --display=headless --keys="$script" --record=drift.gif 2>/dev/null)
for gif in drift.gif drift-2.gif; do
  check "the Windows recording $gif equals the native one" "cmp -s '$dir/native/$gif' '$dir/windows/$gif'"
done
# The session's keys, written through the same replacing file.
script='hv{Enter}77{Enter}{Up}q'
(cd "$dir/native" && "$native/ringview" --display=headless --keys="$script" --record-keys=keys.txt)
(cd "$dir/windows" && wine "$win/ringview.exe" --display=headless --keys="$script" --record-keys=keys.txt)
check "the Windows session key script equals the native one" "cmp -s '$dir/native/keys.txt' '$dir/windows/keys.txt'"
check "ringdrift.exe --version under Wine" "wine '$win/ringdrift.exe' --version | grep -q '^ringdrift '"
exit $fail
