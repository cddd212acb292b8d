#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# --pace=N draws at most N column pairs per second, so the picture visibly
# builds up from the centre before it is complete.
# shellcheck source=window_common.bash
source "$(dirname "$0")/window_common.bash"

"$ringview" --display=headless --keys="{shot:$dir/final.png}"
# 100 column pairs at 20 a second: five seconds of build-up.
open_window ringview "$ringview" --scale=2 --scaling=nearest --pace=20
sleep 1
import -window "$window" "$dir/early.png"
check "a second in, the picture is not complete" \
  "[ \"\$(differing_pixels $dir/final.png 640 480 640 480 $dir/early.png)\" != 0 ]"
check "its outer columns are still undrawn" \
  "[ \"\$(convert $dir/early.png -crop 8x400+0+0 -format '%k' info:)\" = 1 ]"
complete() {
  import -window "$window" "$dir/late.png" && [ "$(differing_pixels "$dir/final.png" 640 480 640 480 "$dir/late.png")" = 0 ]
}
check "then it is completed" "wait_for 30 complete"
"$tool" close "$window"
check "closing ends the program with status 0" "exits_within 20 $program && [ \$exit_status -eq 0 ]"
exit $fail
