#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the README's pictures under docs/gallery/ with the programs' headless
# mode: the four formulas in both screen modes, a generated palette, a
# ringdrift screen and an animated GIF of pictures building up. The headless clock is fixed, so the palettes come out the
# same on every run.
# Usage: tools/make_gallery.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/gallery
mkdir -p "$out"

shot() { echo "{shot:$out/$1.png}"; }

# Squares at zoom 20, cubes at zoom 7, in the 320x200 mode ("m") and the
# 640x480 mode ("v").
for mode in m v; do
  size=320x200
  [ $mode = v ] && size=640x480
  "$build/ringview" --display=headless --keys="${mode}e20{Enter}$(shot sum-of-squares-$size)\
-$(shot difference-of-squares-$size)e7{Enter}h$(shot difference-of-cubes-$size)+$(shot sum-of-cubes-$size)"
done

"$build/ringview" --display=headless --keys="e20{Enter}p$(shot generated-palette)"

# The sixth picture of the drift, zoom 32, with its zoom label.
"$build/ringdrift" --display=headless --keys="{wait:5}$(shot ringdrift)"

# ringview drawing at 200 column pairs a second of the virtual clock: the
# start-up picture, squares at zoom 20 as sum and difference, cubes at zoom 7
# as difference and sum, and a generated palette.
"$build/ringview" --display=headless --pace=200 \
  --keys='e20{Enter}{wait:1}-{wait:1}he7{Enter}{wait:1}+{wait:1}p' --record="$out/ringview-build-up.gif"
