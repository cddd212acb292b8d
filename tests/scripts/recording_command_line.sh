#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Recordings from the command line: the files are whole and alone in their
# folder, failures are reported with exit status 1, SIGTERM finishes a
# headless recording, and --pace in a headless run needs --record.
source "$(dirname "$0")/script_common.bash"
program=
trap '[ -n "$program" ] && kill "$program" 2>/dev/null; rm -rf "$dir"' EXIT
command -v identify >/dev/null || { echo "identify is missing (tools/setup.sh test installs it)"; exit 77; }

mkdir "$dir/out"
"$ringdrift" --display=headless --keys='{wait:2}' --record="$dir/out/d.gif" --record-keys="$dir/out/d.keys"
check "a headless recording exits 0" "[ $? -eq 0 ]"
check "three pictures, three frames" "[ \$(identify $dir/out/d.gif | wc -l) -eq 3 ]"
check "a second each" "[ \"\$(identify -format '%T ' $dir/out/d.gif)\" = '100 100 100 ' ]"
check "the key script of a headless run is its own script" \
  "[ \"\$(head -n 1 $dir/out/d.keys)\" = --clock=12:00:00.00 ] && [ \"\$(tail -n 1 $dir/out/d.keys)\" = '{wait:2}' ]"
check "the file says how to replay it in a window and headless" \
  "grep -qxF '# In a window: ringdrift --clock=12:00:00.00 --keys=\"\$(tail -n 1 -- $dir/out/d.keys)\"' $dir/out/d.keys &&
   grep -qxF '# Headless, ending on a shot: ringdrift --display=headless --clock=12:00:00.00 --keys=\"\$(tail -n 1 -- $dir/out/d.keys){shot:end.png}\"' $dir/out/d.keys"
check "no temporary files are left" "[ \$(ls $dir/out | wc -l) -eq 2 ]"

# --shot-aspect: frames in the shots' whole blocks, 320x200 as 1600x1200; 640x480 as it is.
mkdir "$dir/shaped"
"$ringview" --display=headless --shot-aspect --keys='{wait:1}-{wait:1}v' --record="$dir/shaped/v.gif" 2>/dev/null
check "--record --shot-aspect: the 320x200 frames on a 1600x1200 screen, the change in whole blocks" \
  "[ \"\$(identify -format '%Wx%H:%wx%h%X%Y ' $dir/shaped/v.gif)\" = '1600x1200:1600x1200+0+0 1600x1200:1595x1200+0+0 ' ]"
check "the 640x480 part at its own size" "[ \"\$(identify -format '%Wx%H ' $dir/shaped/v-2.gif)\" = '640x480 ' ]"

# The start mode's key belongs to --mode, which the replay is given again.
"$ringdrift" --display=headless --mode=640x480 --keys='3{wait:1}{shot:'"$dir"'/mode.png}' \
  --record-keys="$dir/mode.keys"
check "a --mode session's script holds only the keys typed" "[ \"\$(tail -n 1 $dir/mode.keys)\" = '3{wait:1}' ]"
check "and its replay commands give --mode" "[ \$(grep -c '^# .*ringdrift --mode=640x480 ' $dir/mode.keys) -eq 2 ]"
"$ringdrift" --display=headless --mode=640x480 "$(head -n 1 "$dir/mode.keys")" \
  --keys="$(tail -n 1 "$dir/mode.keys"){shot:$dir/mode-replay.png}"
check "its replay with --mode ends on the same screen" "cmp -s $dir/mode.png $dir/mode-replay.png"
# The mode the programs start in needs no key: every key typed is kept.
"$ringdrift" --display=headless --mode=320x200 --keys='3{wait:1}' --record-keys="$dir/first.keys"
check "a --mode=320x200 session's script keeps its first key" "[ \"\$(tail -n 1 $dir/first.keys)\" = '3{wait:1}' ]"

err=$("$ringview" --display=headless --keys=q --record="$dir/none/v.gif" 2>&1); status=$?
check "an unwritable recording: exit status 1" "[ $status -eq 1 ]"
check "and the reason" "grep -q 'cannot write recording .*none/v.gif: No such file or directory' <<<\"\$err\""
err=$("$ringview" --display=headless --keys=q --record-keys="$dir/none/v.keys" 2>&1); status=$?
check "an unwritable key script: exit status 1" "[ $status -eq 1 ]"
check "and the reason" "grep -q 'cannot write key script .*none/v.keys: No such file or directory' <<<\"\$err\""

# shellcheck disable=SC2034 # read by check's eval
err=$("$ringview" --display=headless --pace=100 2>&1 >/dev/null); status=$?
check "headless --pace without --record: exit status 2" "[ $status -eq 2 ]"
check "naming --record" "grep -q -- '--record' <<<\"\$err\""

# A recording that would go on for years, ended by SIGTERM, or by SIGHUP
# as a closed terminal sends it.
for signal in TERM HUP; do
  "$ringdrift" --display=headless --keys='{wait:1000000000}' --record="$dir/long-$signal.gif" &
  program=$!
  sleep 1
  kill -$signal "$program"
  wait "$program"
  check "SIG$signal ends a headless recording with status 0" "[ $? -eq 0 ]"
  program=
  check "and leaves a whole GIF" \
    "[ \"\$(tail -c 1 $dir/long-$signal.gif | od -An -tx1 | tr -d ' ')\" = 3b ] && identify $dir/long-$signal.gif >/dev/null"
  check "and no temporary file" "[ -z \"\$(ls $dir | grep '^long-$signal.gif.')\" ]"
done
exit $fail
