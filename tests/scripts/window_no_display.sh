#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A display nobody sees cannot show the mode: without a display, with one
# that cannot be reached, or with SDL's drivers that show nothing, both
# programs say "MCGA or VGA graphics required", give the reason on stderr
# and end with status 1 instead of running invisibly. With a display and
# SDL left to choose its driver, the window opens.
source "$(dirname "$0")/window_common.bash"
unset SDL_VIDEODRIVER
live=$DISPLAY

cases=("env -u DISPLAY" "env DISPLAY=:9999" "env DISPLAY=garbage" "env SDL_VIDEODRIVER=offscreen"
       "env SDL_VIDEODRIVER=dummy" "env -u DISPLAY SDL_VIDEODRIVER=offscreen")
for program in "$ringview" "$ringdrift"; do
  name=$(basename "$program")
  for how in "${cases[@]}"; do
    # shellcheck disable=SC2086
    timeout 20 $how "$program" >"$dir/out" 2>"$dir/err"
    status=$?
    check "$name, $how: exit status 1 (not $status)" "[ $status -eq 1 ]"
    check "$name, $how: the message" "[ \"\$(cat $dir/out)\" = 'MCGA or VGA graphics required' ]"
    check "$name, $how: one line of reason on stderr" \
      "[ \$(wc -l <$dir/err) -eq 1 ] && grep -q '^$name: cannot open a window: ' $dir/err"
    [ $fail -eq 0 ] || cat "$dir/err"
  done
done

# SDL left to choose on a live display: the window opens.
open_window -e "$dir/ringview.log" ringview env DISPLAY="$live" "$ringview"
kill -TERM $program
exit $fail
