#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the desktop icons under data/icons/ from the programs' own pictures:
# ringview's sum of squares at zoom 8 and ringdrift's sum of cubes at zoom 6,
# each cut to a square and scaled without smoothing; 192 and 512 for the pages.
# Usage: tools/make_icons.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/ringview" --display=headless --keys="e8{Enter}{shot:$work/ringview.png}"
"$build/ringdrift" --display=headless --keys="h{wait:2}{shot:$work/ringdrift.png}"

# ringview's picture is the square at the top left of its screen; ringdrift's
# fills the 320x200 screen, so its centre square is taken.
declare -A square=([ringview]=200x200+0+0 [ringdrift]=200x200+60+0)
for program in ringview ringdrift; do
  for size in 48 128 192 256 512; do
    mkdir -p "data/icons/${size}x${size}"
    convert "$work/$program.png" -crop "${square[$program]}" +repage -filter point -resize "${size}x${size}" \
      -strip "data/icons/${size}x${size}/$program.png"
  done
done
