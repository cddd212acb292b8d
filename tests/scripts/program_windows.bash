# SPDX-License-Identifier: GPL-2.0-or-later
# Shared by the window and Wine scripts, after check and the polling waits
# (checks.bash): a program's window on the X display, found by its title,
# and a program started together with its window. The scripts keep the pids
# to end in $pids and their scratch folder in $dir.
# The variables it sets are for the scripts that source it, and it reads theirs.
# shellcheck disable=SC2034,SC2154

# find_window NAME: the id of the window titled exactly NAME, once it is mapped.
# On failure it shows what the programs said (some scripts keep that in $dir).
find_window() {
  local id
  if ! wait_for 60 xdotool search --onlyvisible --name "^$1\$" >/dev/null; then
    cat "$dir"/*.log >&2 2>/dev/null
    return 1
  fi
  id=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
  echo "$id"
}

# open_window [-C FOLDER] [-e LOG] NAME COMMAND...: starts COMMAND in the
# background (in FOLDER, its stderr into LOG), its pid in $program; once its
# window titled NAME is mapped, its id is in $window and it has the focus.
# A window that never opens fails the script there.
open_window() {
  local folder=. log=/dev/stderr name
  while [ $# -gt 0 ]; do
    case $1 in
      -C) folder=$2; shift 2 ;;
      -e) log=$2; shift 2 ;;
      *) break ;;
    esac
  done
  name=$1
  shift
  (cd "$folder" && exec "$@" 2>"$log") &
  program=$!
  pids+=("$program")
  window=$(find_window "$name")
  check "the $name window opens" "[ -n '$window' ]"
  [ -n "$window" ] || exit 1
  xdotool windowfocus --sync "$window"
}

# press STEP...: each an xdotool command ("type h", "key Return") to the
# focused window, a moment apart.
press() {
  local step
  for step in "$@"; do
    # shellcheck disable=SC2086 # the command and its argument
    xdotool $step
    sleep 0.3
  done
}

# shot_equals EXPECTED FOLDER LOG: Print Screen once more, the program's
# report of it in LOG waited for; true if the shot it names, in FOLDER,
# equals EXPECTED (each press saves a new file, none is overwritten).
shot_equals() {
  local count
  count=$(($(grep -c 'screenshot saved as' "$3") + 1))
  xdotool key Print
  wait_for 10 eval "[ \$(grep -c 'screenshot saved as' '$3') -ge $count ]" || return 1
  cmp -s "$1" "$2/$(grep -o 'ringview-[0-9-]*\.png' "$3" | tail -1)"
}
