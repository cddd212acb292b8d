#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# ringdrift.scr under Wine on Xvfb, started as Windows starts a screen saver:
# /s covers the screen and ends on a key, a click or a real move of the mouse
# (not on a tremble of a few pixels), with status 0; /p HWND draws into a
# child of a preview pane that a test program makes, and ends when the pane
# is destroyed; /c (or no argument) shows the settings, and a choice saved
# there changes what /s draws; /a does nothing; anything else is refused.
# shellcheck source=wine_common.bash
source "$(dirname "$0")/wine_common.bash"
start_xvfb 1280x960
scr="$win/ringdrift.scr"

# saver_covers_screen: the saver's window stands over the whole screen.
saver_covers_screen() {
  local window
  window=$(xdotool search --onlyvisible --name '^ringdrift$' | head -1) && [ -n "$window" ] &&
    xdotool getwindowgeometry "$window" | grep -q 'Position: 0,0' &&
    xdotool getwindowgeometry "$window" | grep -q 'Geometry: 1280x960'
}
# draws_a_picture: the screen holds a picture of at least 8 colours, not the
# black of a window that has not drawn yet.
draws_a_picture() {
  local colours
  colours=$(import -window root "$dir/s.png" && convert "$dir/s.png" -format %k info:) &&
    [ "${colours:-0}" -ge 8 ]
}
# start_saver ARGUMENT...: ringdrift.scr in the background, its pid in $saver.
start_saver() {
  xdotool mousemove 20 20
  wine "$scr" "$@" >>"$dir/saver.log" 2>&1 &
  saver=$!
  pids+=("$saver")
}

# /s (in both spellings), ended by each kind of return.
for ending in "key x" "click 1" "mousemove 200 300"; do
  for form in /s -S; do
    start_saver "$form"
    check "$form covers the screen" "wait_for 30 saver_covers_screen"
    check "$form draws a picture" "wait_for 30 draws_a_picture"
    xdotool mousemove 23 17
    sleep 1
    check "a move of 3 pixels does not end $form" "kill -0 $saver"
    # shellcheck disable=SC2086
    xdotool $ending
    check "$form ends on: $ending" "exits_within 20 $saver"
    check "$form ends with status 0" "[ \${exit_status:-1} -eq 0 ]"
  done
done

# The settings: 640x480, cubes and the difference chosen with the keyboard,
# then Escape (nothing is kept) or Enter (saved for this user).
saved() { wine reg query 'HKCU\Software\ringview\ringdrift' /v StartIn640x480 2>/dev/null | grep -q 'REG_DWORD *0x1'; }
# No argument at all asks for the settings too.
for entry in "(none) Escape" "-C Return"; do
  form=${entry% *}
  ending=${entry#* }
  if [ "$form" = "(none)" ]; then start_saver; else start_saver "$form"; fi
  settings=$(find_window 'Ring Drift Settings')
  check "$form opens the settings dialog" "[ -n '$settings' ]"
  [ -n "$settings" ] || break
  xdotool windowfocus --sync "$settings"
  for key in Down Tab Down Tab Down "$ending"; do
    xdotool key "$key"
    sleep 0.3
  done
  check "$ending ends $form" "exits_within 20 $saver"
  check "with status 0" "[ \${exit_status:-1} -eq 0 ]"
  if [ "$ending" = Escape ]; then
    check "Escape keeps nothing" "! saved"
  fi
done
check "Enter keeps the choice for the user" saved

# Now /s starts in 640x480 (which a 1280x960 screen shows in 2x2 blocks)
# with the keys h and -: its pictures are the native headless ones, but for
# the zoom label at the left (its row is drawn at random).
script=h-
for n in $(seq 0 11); do script+="{shot:$dir/c$n.png}{wait:1}"; done
"$native/ringdrift" --display=headless --mode=640x480 --keys="$script"
for n in $(seq 0 11); do
  convert "$dir/c$n.png" -sample 1280x960\! -crop 1120x960+160+0 "$dir/c$n.crop.png"
done
shows_the_chosen_pictures() {
  local n
  import -window root "$dir/s.png" && convert "$dir/s.png" -crop 1120x960+160+0 "$dir/s.crop.png" || return 1
  for n in $(seq 0 11); do
    [ "$(compare -metric AE "$dir/c$n.crop.png" "$dir/s.crop.png" null: 2>&1)" = 0 ] && return 0
  done
  return 1
}
start_saver /s
wait_for 30 saver_covers_screen
check "after the saved choices, /s draws their pictures" "wait_for 20 shows_the_chosen_pictures"
xdotool key space
check "space ends /s" "exits_within 20 $saver"

# The preview pane, in both spellings of /p.
for form in "/p" "-P:"; do
  mkfifo "$dir/pane.in"
  wine "$win/preview_pane.exe" <"$dir/pane.in" >"$dir/pane.out" 2>/dev/null &
  pane=$!
  pids+=("$pane")
  exec 7>"$dir/pane.in"
  wait_for 30 test -s "$dir/pane.out"
  handle=$(head -1 "$dir/pane.out" | tr -d '\r')
  if [ "$form" = /p ]; then start_saver /p "$handle"; else start_saver "$form$handle"; fi
  has_child() {
    echo children >&7
    sleep 0.3
    grep -q 'children 1' "$dir/pane.out"
  }
  check "$form HWND makes its picture's window in the pane" "wait_for 30 has_child"
  check "$form runs while the pane stands" "kill -0 $saver"
  echo destroy >&7
  check "$form ends when the pane is destroyed" "exits_within 20 $saver"
  check "with status 0" "[ \${exit_status:-1} -eq 0 ]"
  echo quit >&7
  exec 7>&-
  exits_within 20 "$pane"
  rm -f "$dir/pane.in" "$dir/pane.out"
done

wine "$scr" /a 123 >/dev/null 2>&1
check "/a does nothing, with status 0" "[ $? -eq 0 ]"
wine "$scr" /x >/dev/null 2>&1
check "/x is refused with status 2" "[ $? -eq 2 ]"
exit $fail
