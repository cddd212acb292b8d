#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# This build draws what a reference build draws (a native one beside a cross
# build): every shot and recording of a table of headless runs of both
# programs (both modes, sums and differences, squares and cubes, the real
# path above the precision limits, large zooms, drifts, generated palettes
# at fixed clocks) is the same file, and picture_digests prints the same
# digest of every picture. Skipped (77) without the reference build.
# Usage: reference_pictures.sh RINGVIEW RINGDRIFT PICTURE_DIGESTS REFERENCE_BUILD_DIR
source "$(dirname "$0")/script_common.bash"
digests=$3
reference=$4
for program in ringview ringdrift picture_digests; do
  if [ ! -x "$reference/$program" ]; then
    echo "SKIP: no reference $reference/$program"
    exit 77
  fi
done

# name|program|options|keys: @ stands for the folder of the run's files.
table='
v-start|ringview||{shot:@/a.png}
v-squares|ringview||e20{Enter}{shot:@/a.png}
v-limit|ringview||e180{Enter}{shot:@/a.png}e181{Enter}{shot:@/b.png}
v-real|ringview||e5000{Enter}{shot:@/a.png}
v-difference-real|ringview||-e777{Enter}{shot:@/a.png}
v-cubes|ringview||he7{Enter}{shot:@/a.png}he16{Enter}{shot:@/b.png}
v-difference-cubes|ringview||-he15{Enter}{shot:@/a.png}
v-large|ringview||e1000000{Enter}{shot:@/a.png}e2147483647{Enter}{shot:@/b.png}
v-large-cubes|ringview||he99999999{Enter}{shot:@/a.png}
v-vga|ringview||ve8{Enter}{shot:@/a.png}e461{Enter}{shot:@/b.png}
v-vga-cubes|ringview||v-he14{Enter}{shot:@/a.png}e3000000{Enter}{shot:@/b.png}
v-steps|ringview||ssse300{Enter}{Up}{Up}{Down}{shot:@/a.png}
v-auto|ringview||se50{Enter}a{wait:6}{shot:@/a.png}
v-palette|ringview|--clock=07:30:15.25|p{shot:@/a.png}pp{shot:@/b.png}P{shot:@/c.png}
v-vga-palette|ringview|--clock=23:59:59.99|vhe9{Enter}p{shot:@/a.png}
v-aspect|ringview|--shot-aspect|e33{Enter}{shot:@/a.png}
v-record|ringview|--record=@/r.gif --pace=2000|e12{Enter}h
d-start|ringdrift||{shot:@/a.png}
d-drift|ringdrift||{wait:9}{shot:@/a.png}
d-drift-cubes|ringdrift||h{wait:6}{shot:@/a.png}
d-vga|ringdrift||v{wait:7}{shot:@/a.png}
d-vga-difference-cubes|ringdrift||v-h{wait:5}{shot:@/a.png}
d-presets|ringdrift||9{shot:@/a.png}v9{shot:@/b.png}5{Up}{Up}{shot:@/c.png}
d-large|ringdrift||-9{wait:4}{shot:@/a.png}
d-palette|ringdrift|--clock=01:02:03.04|p{wait:2}{shot:@/a.png}vp{shot:@/b.png}
d-mode|ringdrift|--mode=640x480 --clock=18:00:00.50|3p{wait:1}{shot:@/a.png}
d-record|ringdrift|--record=@/r.gif --clock=12:34:56.78|{wait:3}p{wait:1}
'

# run_table RINGVIEW RINGDRIFT FOLDER: every row's files in FOLDER/NAME/.
run_table() {
  local name program options keys out status
  while IFS='|' read -r name program options keys; do
    [ -n "$name" ] || continue
    out=$3/$name
    mkdir -p "$out"
    [ "$program" = ringview ] && program=$1 || program=$2
    # shellcheck disable=SC2086 # the options split on purpose
    "$program" --display=headless ${options//@/$out} --keys="${keys//@/$out}" >"$out/stdout" 2>"$out/stderr"
    status=$?
    [ $status -eq 0 ] || echo "FAILED: $name exits $status: $(head -c 300 "$out/stderr")"
  done <<<"$table"
}

run_table "$reference/ringview" "$reference/ringdrift" "$dir/reference"
run_table "$ringview" "$ringdrift" "$dir/this"
(cd "$dir/reference" && find . -type f -name '*.*' | sort | xargs sha256sum) >"$dir/reference.sums"
(cd "$dir/this" && find . -type f -name '*.*' | sort | xargs sha256sum) >"$dir/this.sums"
files=$(grep -c '\.\(png\|gif\)$' "$dir/reference.sums")
check "the reference runs make their files" "[ $files -ge 30 ]"
if ! diff "$dir/reference.sums" "$dir/this.sums" >"$dir/sums.diff"; then
  echo "FAILED: other files than the reference's:"
  head -20 "$dir/sums.diff"
  fail=1
fi
# Each run's own output (the programs' texts) alike as well.
for name in $(cd "$dir/reference" && ls); do
  check "$name: the same output" "cmp -s '$dir/reference/$name/stdout' '$dir/this/$name/stdout'"
done

"$reference/picture_digests" >"$dir/reference.digests" || echo "FAILED: $reference/picture_digests"
"$digests" >"$dir/this.digests" || { echo "FAILED: $digests"; fail=1; }
pictures=$(wc -l <"$dir/reference.digests")
check "picture_digests draws its pictures" "[ $pictures -ge 300 ]"
if ! diff "$dir/reference.digests" "$dir/this.digests" >"$dir/digests.diff"; then
  echo "FAILED: other picture digests than the reference's:"
  head -20 "$dir/digests.diff"
  fail=1
fi
[ $fail -ne 0 ] || echo "$files shots and recordings of $(grep -c . <<<"$table") runs and $pictures picture digests alike"
exit $fail
