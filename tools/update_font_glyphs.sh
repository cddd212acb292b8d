#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the code page 437 glyph tables, core/adapter/font_glyphs.cpp, again
# from the console fonts Lat15-VGA8 and Lat15-VGA16 of console-setup (Debian's
# console-setup-linux), with BUILD_DIR's psf_glyphs (a target of the tests).
# The fonts are looked for in RINGVIEW_FONT_DIR, then where distributions
# keep console fonts. --check compares instead of writing: status 0 when
# the tables are what the fonts give, 1 when not, 77 without the fonts.
# Usage: tools/update_font_glyphs.sh [--check] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
build=${1:-build}
tables=core/adapter/font_glyphs.cpp

fonts=()
for folder in ${RINGVIEW_FONT_DIR:+"$RINGVIEW_FONT_DIR"} /usr/share/consolefonts /usr/share/kbd/consolefonts \
              /usr/lib/kbd/consolefonts; do
  if [ -f "$folder/Lat15-VGA8.psf.gz" ] && [ -f "$folder/Lat15-VGA16.psf.gz" ]; then
    fonts=("$folder/Lat15-VGA8.psf.gz" "$folder/Lat15-VGA16.psf.gz")
    break
  fi
done
if [ ${#fonts[@]} -eq 0 ]; then
  echo "update_font_glyphs.sh: Lat15-VGA8.psf.gz and Lat15-VGA16.psf.gz not found: install console-setup-linux" \
       "(Debian, Ubuntu) or set RINGVIEW_FONT_DIR" >&2
  [ $check -eq 1 ] && exit 77
  exit 1
fi
if [ ! -x "$build/psf_glyphs" ]; then
  cmake --build "$build" --target psf_glyphs >/dev/null
fi

made=$(mktemp)
trap 'rm -f "$made"' EXIT
# The fonts lack a few CP437 glyphs, which it reports; the tables keep
# the fonts' replacement glyph there.
"$build/psf_glyphs" "${fonts[@]}" "$made"
if [ $check -eq 1 ]; then
  if ! cmp -s "$made" "$tables"; then
    echo "FAILED: $tables is not what psf_glyphs makes of ${fonts[*]}:"
    diff "$tables" "$made" | head -20
    exit 1
  fi
  echo "$tables is what ${fonts[*]} give"
  exit 0
fi
cp "$made" "$tables"
echo "wrote $tables from ${fonts[*]}"
