#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Both manual pages format without warnings, name the version the programs
# print, and list and describe every option that a program's --help prints.
set -u
declare -A binary=([ringview]=$1 [ringdrift]=$2)
root=$(cd "$(dirname "$0")/../.." && pwd)
fail=0
failed() { echo "FAILED: $1"; fail=1; }

for tool in groff man; do
  if ! command -v $tool >/dev/null; then
    echo "skipped: $tool is missing (tools/setup.sh test installs groff-base and man-db)"
    exit 77
  fi
done

for program in ringview ringdrift; do
  page=$root/man/$program.6
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || failed "groff formats $program.6 without warnings: $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || failed "man formats $program.6 without warnings: $warnings"

  version=$("${binary[$program]}" --version | cut -d' ' -f2)
  head -1 "$page" | grep -qF " $version\"" || failed "$program.6 is the page of version $version"

  # Plain text in lines long enough that no option is broken or hyphenated.
  text=$(groff -man -Tascii -rLL=1000n -rHY=0 -P-cbou "$page" 2>/dev/null)
  options=$("${binary[$program]}" --help | grep -oE '^  (-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+$')
  [ -n "$options" ] || failed "$program --help prints options"
  synopsis=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' <<<"$text")
  for option in $options; do
    grep -qF -- "$option" <<<"$text" || failed "$program.6 describes $option"
    grep -qF -- "$option" <<<"$synopsis" || failed "$program.6 lists $option in its SYNOPSIS"
  done
done
exit $fail
