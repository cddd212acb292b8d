#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Both manual pages format without warnings, name the version the programs
# print, and list and describe every option that a program's --help prints.
# check evaluates the conditions in single quotes itself.
# shellcheck disable=SC2016
set -u
declare -A binary=([ringview]=$1 [ringdrift]=$2)
root=$(cd "$(dirname "$0")/../.." && pwd)
fail=0
source "$(dirname "$0")/checks.bash"

for tool in groff man; do
  if ! command -v $tool >/dev/null; then
    echo "skipped: $tool is missing (tools/setup.sh test installs groff-base and man-db)"
    exit 77
  fi
done

for program in ringview ringdrift; do
  page=$root/man/$program.6
  warnings=$(groff -man -ww -z "$page" 2>&1)
  check "groff formats $program.6 without warnings: $warnings" '[ -z "$warnings" ]'
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  check "man formats $program.6 without warnings: $warnings" '[ -z "$warnings" ]'

  version=$("${binary[$program]}" --version | cut -d' ' -f2)
  check "$program.6 is the page of version $version" "head -1 '$page' | grep -qF ' $version\"'"

  # Plain text in lines long enough that no option is broken or hyphenated.
  text=$(groff -man -Tascii -rLL=1000n -rHY=0 -P-cbou "$page" 2>/dev/null)
  options=$("${binary[$program]}" --help | grep -oE '^  (-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+$')
  check "$program --help prints options" '[ -n "$options" ]'
  # shellcheck disable=SC2034 # read by check
  synopsis=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' <<<"$text")
  for option in $options; do
    check "$program.6 describes $option" 'grep -qF -- "$option" <<<"$text"'
    check "$program.6 lists $option in its SYNOPSIS" 'grep -qF -- "$option" <<<"$synopsis"'
  done
done
exit $fail
