#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The programs' AppStream files, as this build makes them for the software
# centres: valid for appstreamcli (without the network, pedantic), each
# launching a desktop entry the build installs, its screenshots pictures of
# docs/gallery at the size they claim, and its newest release the version the
# programs print.
source "$(dirname "$0")/script_common.bash"
build=${RINGTEST_BUILD_DIR:-$(dirname "$ringview")}
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ "${RINGTEST_WINDOW:-ON}" = OFF ]; then
  echo "SKIPPED: a build without the window has no desktop entries, so no AppStream files"
  exit 77
fi
for t in appstreamcli identify; do
  command -v $t >/dev/null || { echo "SKIPPED: $t is missing (tools/setup.sh test installs appstream, imagemagick)"; exit 77; }
done

files=("$build"/metainfo/*.metainfo.xml)
check "one file for each program" "[ ${#files[@]} -eq 2 ]"
appstreamcli validate --no-net --pedantic "${files[@]}" >"$dir/validate.log" 2>&1
check "appstreamcli validates them" "[ $? -eq 0 ] || { cat '$dir/validate.log'; false; }"
cat "$dir/validate.log"

version=$("$ringview" --version | cut -d' ' -f2)
for file in "${files[@]}"; do
  name=$(basename "$file")
  id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$file")
  check "$name is named after its id" "[ '$name' = '$id.metainfo.xml' ]"
  desktop=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$file")
  check "$name launches $desktop, a desktop entry of the package" "[ -f '$root/data/$desktop' ]"
  check "$name's newest release is $version" "grep -m1 '<release ' '$file' | grep -qF 'version=\"$version\"'"
  shots=0
  while read -r width height picture; do
    shots=$((shots + 1))
    local_copy=$root/docs/gallery/${picture##*/gallery/}
    check "$name: $picture is a gallery picture of ${width}x$height" \
      "[ \"\$(identify -format '%wx%h' '$local_copy' 2>/dev/null)\" = '${width}x$height' ]"
  done < <(sed -n 's:.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*:\1 \2 \3:p' "$file")
  check "$name shows screenshots" "[ $shots -ge 1 ]"
done
exit $fail
