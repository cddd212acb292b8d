#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds SDL2 without its X11 driver (Wayland and the console's KMS/DRM only)
# from Debian 12's source package, as a static library, into PREFIX: what a
# system without X11 has, for the build with RINGVIEW_X11=OFF. Done once: a
# later run finds the finished prefix and returns at once.
# Usage: tools/sdl_without_x11.sh BUILD_DIR   (the prefix is BUILD_DIR/prefix)
set -euo pipefail
# shellcheck source=library_prefix.bash
source "$(dirname "$0")/library_prefix.bash"
sources="$build/sources"
work="$build/sdl2"
rm -rf "$prefix" "$work"
"$root/tools/debian_source.sh" "$sources" libsdl2
src=$(compgen -G "$sources/libsdl2-[0-9]*/" | head -n 1)
echo "== SDL2 without X11"
cmake -S "$src" -B "$work" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF \
  -DSDL_STATIC=ON -DSDL_STATIC_PIC=ON -DSDL_TEST=OFF -DSDL_X11=OFF -DSDL_WAYLAND=ON \
  >"$work.log"
cmake --build "$work" -j "$jobs" >>"$work.log"
cmake --install "$work" >>"$work.log"
touch "$stamp"
