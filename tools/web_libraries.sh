#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the C libraries the browser build links (zlib, libpng, giflib) for
# WebAssembly from Debian 12's source packages, with emcc and emar, into
# PREFIX/include and PREFIX/lib. Done once: a later run with the same
# packages and flags finds them in PREFIX/built and returns at once.
# Usage: tools/web_libraries.sh PREFIX [JOBS]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PREFIX [JOBS]" >&2; exit 2; }
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${2:-2}
emcc=${EMCC:-emcc}
emar=${EMAR:-emar}
packages=(zlib libpng1.6 giflib)
# Small rather than fast: they write a shot or a frame at a time.
flags=(-Oz -w)
stamp="$prefix/built"
recipe="${packages[*]} ${flags[*]}"
[ "$(cat "$stamp" 2>/dev/null)" = "$recipe" ] && exit 0

"$(dirname "$0")/debian_source.sh" "$prefix/src" "${packages[@]}"
source_dir() { compgen -G "$prefix/src/$1-[0-9]*/" | head -n 1; }
zlib=$(source_dir zlib)
png=$(source_dir libpng1.6)
gif=$(source_dir giflib)

rm -rf "${prefix:?}/include" "${prefix:?}/lib" "${prefix:?}/objects"
mkdir -p "$prefix/include" "$prefix/lib"
cp "$zlib"/zlib.h "$zlib"/zconf.h "$prefix/include/"
cp "$png"/png.h "$png"/pngconf.h "$prefix/include/"
cp "$png"/scripts/pnglibconf.h.prebuilt "$prefix/include/pnglibconf.h"
cp "$gif"/gif_lib.h "$prefix/include/"

# library NAME DIR SOURCES...: compiles the sources in parallel into libNAME.a.
library() {
  local name=$1 dir=$2
  shift 2
  local objects="$prefix/objects/$name"
  mkdir -p "$objects"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} \
    "$emcc" "${flags[@]}" -I"$prefix/include" -c "$dir/{}" -o "$objects/{}.o"
  (cd "$objects" && "$emar" rcs "$prefix/lib/lib$name.a" ./*.o)
}
library z "$zlib" adler32.c compress.c crc32.c deflate.c infback.c inffast.c inflate.c inftrees.c trees.c \
  uncompr.c zutil.c
library png16 "$png" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c \
  pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
library gif "$gif" dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c openbsd-reallocarray.c
rm -rf "$prefix/objects"
echo "$recipe" >"$stamp"
