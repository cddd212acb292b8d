#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Under Wine, names beyond the ANSI code page work everywhere a Windows
# program writes (a shot, a recording, a session's key script, in a folder of
# such a name) and messages show them as they are; names that Windows keeps
# for its devices are refused at once with status 2.
# shellcheck source=wine_common.bash
source "$(dirname "$0")/wine_common.bash"

mkdir "$dir/native" "$dir/Łukasz"
script='hv{Enter}77{Enter}{Up}{shot:Дмитрий.png}p{wait:1}q'
outputs=(--keys="$script" --record=日本.gif --record-keys=Jörg.keys)
(cd "$dir/native" && "$native/ringview" --display=headless "${outputs[@]}")
(cd "$dir/Łukasz" && wine "$win/ringview.exe" --display=headless "${outputs[@]}" 2>"$dir/names.log")
check "ringview.exe writes named outputs with status 0" "[ $? -eq 0 ]"
for file in Дмитрий.png 日本.gif Jörg.keys; do
  check "$file equals the native one" "cmp -s '$dir/native/$file' '$dir/Łukasz/$file'"
done

(cd "$dir/Łukasz" && wine "$win/ringview.exe" --display=headless --keys='{shot:Ёлка/Дмитрий.png}' \
  --record-keys=日本/Jörg.keys 2>"$dir/missing.log")
check "a missing folder fails with status 1" "[ $? -eq 1 ]"
check "the message shows the shot's name as it is" \
  "grep -qF 'cannot write screenshot Ёлка/Дмитрий.png: No such file or directory' '$dir/missing.log'"
check "the message shows the key script's name as it is" \
  "grep -qF 'cannot write key script 日本/Jörg.keys: No such file or directory' '$dir/missing.log'"

mkdir "$dir/devices"
for output in '--keys={shot:aux.gif}' --record=con.png --record-keys=NUL '--keys=a{shot:lpt1.tar.png}' \
  --record=Com9.gif '--keys={shot:C:\prn}'; do
  (cd "$dir/devices" && timeout 60 wine "$win/ringview.exe" --display=headless "$output" 2>"$dir/device.log")
  check "$output is refused with status 2" "[ $? -eq 2 ]"
  check "$output: the message says why" "grep -q 'Windows keeps that name for a device' '$dir/device.log'"
done
check "nothing is written for a device name" "[ -z \"\$(ls '$dir/devices')\" ]"
exit $fail
