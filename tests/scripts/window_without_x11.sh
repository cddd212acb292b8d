#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window built with SDL alone (RINGVIEW_X11=OFF): neither program needs
# libX11, even through the libraries it loads, and drawing into another
# client's window, which only X offers, is refused in one line with status 1.
# shellcheck source=script_common.bash
source "$(dirname "$0")/script_common.bash"

for program in "$ringview" "$ringdrift"; do
  check "$(basename "$program") loads no libX11" "ldd '$program' >$dir/ldd && ! grep -q libX11 $dir/ldd"
done
for option in --root --window-id=0x200001; do
  "$ringdrift" "$option" >/dev/null 2>"$dir/refusal"
  status=$?
  check "$option: status 1 ($status)" "[ $status -eq 1 ]"
  check "$option: one line that says why" \
    "[ \"\$(wc -l <$dir/refusal)\" -eq 1 ] && grep -q 'this build has no X11' $dir/refusal"
done
exit $fail
