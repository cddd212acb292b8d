#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the libraries that Debian ships for Linux only (SDL2, libpng, giflib)
# from Debian 12's source packages with the mingw-w64 toolchain, as static
# libraries, into PREFIX; zlib is Debian's libz-mingw-w64-dev. Done once: a
# later run finds the finished prefix and returns at once.
# Usage: tools/windows_libraries.sh BUILD_DIR   (the prefix is BUILD_DIR/prefix)
set -euo pipefail
# shellcheck source=library_prefix.bash
source "$(dirname "$0")/library_prefix.bash"
mingw=x86_64-w64-mingw32
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
sources="$build/sources"
work="$build/libraries"
rm -rf "$prefix" "$work"
mkdir -p "$prefix/include" "$prefix/lib" "$work"

"$root/tools/debian_source.sh" "$sources" libsdl2 libpng1.6 giflib
source_dir() { compgen -G "$sources/$1-[0-9]*/" | head -n 1; }

# cmake_library NAME SOURCE OPTION...: configures, builds and installs one library.
cmake_library() {
  local name=$1 src=$2
  shift 2
  echo "== $name for Windows"
  cmake -S "$src" -B "$work/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DRINGVIEW_WINDOWS_PREFIX="$prefix" "$@" >"$work/$name.log"
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log"
  cmake --install "$work/$name" >>"$work/$name.log"
}

cmake_library sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# The static zlib, not its DLL's import library.
cmake_library png "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="/usr/$mingw/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$mingw/include"

# giflib has only a Makefile for Unix: its library sources compiled as they are.
echo "== giflib for Windows"
gif=$(source_dir giflib)
mkdir -p "$work/gif"
objects=()
for c in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
  "$mingw-gcc-posix" -O2 -c "$gif/$c.c" -o "$work/gif/$c.o"
  objects+=("$work/gif/$c.o")
done
"$mingw-gcc-ar-posix" rcs "$prefix/lib/libgif.a" "${objects[@]}"
cp "$gif/gif_lib.h" "$prefix/include/"

touch "$stamp"
