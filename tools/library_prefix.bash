# SPDX-License-Identifier: GPL-2.0-or-later
# Shared by the scripts that build libraries once from Debian's sources into
# BUILD_DIR/prefix: reads the one argument, sets root, build, prefix, stamp and
# jobs, and ends the script at once when an earlier run finished the prefix.
# shellcheck disable=SC2034 # the variables are for the script that sources this
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
prefix="$build/prefix"
stamp="$prefix/.complete"
[ -f "$stamp" ] && exit 0
jobs=${JOBS:-$(nproc)}
