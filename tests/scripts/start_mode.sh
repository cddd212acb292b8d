#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# --mode=640x480 starts as if "v" were the first key: the first picture shown
# is the 640x480 one, as "v" gives it. ringdrift puts its zoom label on a
# random row of each picture, and the interrupted 320x200 picture has taken
# one draw, so there the label alone stands elsewhere.
source "$(dirname "$0")/script_common.bash"
command -v compare >/dev/null || { echo "SKIPPED: compare is missing (tools/setup.sh test installs imagemagick)"; exit 77; }

for program in "$ringview" "$ringdrift"; do
  name=$(basename "$program")
  "$program" --display=headless --mode=640x480 --keys="{shot:$dir/$name-mode.png}"
  check "$name --mode=640x480 exits 0" "[ $? -eq 0 ]"
  "$program" --display=headless --keys="v{shot:$dir/$name-v.png}"
  "$program" --display=headless --mode=320x200 --keys="{shot:$dir/$name-320.png}"
  "$program" --display=headless --keys="{shot:$dir/$name-default.png}"
  check "$name --mode=640x480: a 640x480 shot" \
    "[ \"\$(od -An -tx1 -j16 -N8 $dir/$name-mode.png | tr -d ' \n')\" = 00000280000001e0 ]"
  check "$name --mode=320x200 is the start-up mode" "cmp -s $dir/$name-320.png $dir/$name-default.png"
done
check "ringview --mode=640x480 shows what v shows" "cmp -s $dir/ringview-mode.png $dir/ringview-v.png"
# ringdrift: the same picture once the label's columns are covered up.
masked() { convert "$1" -fill black -draw 'rectangle 0,0 39,479' "$2"; }
masked "$dir/ringdrift-mode.png" "$dir/a.png"
masked "$dir/ringdrift-v.png" "$dir/b.png"
check "ringdrift --mode=640x480 shows the picture v shows" \
  "[ \"\$(compare -metric AE $dir/a.png $dir/b.png null: 2>&1)\" = 0 ]"
check "ringdrift --mode=640x480: \"v\" came during the first picture, which took the label's draw" \
  "! cmp -s $dir/ringdrift-mode.png $dir/ringdrift-v.png"
exit $fail
