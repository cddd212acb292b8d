#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package of this build tree: the games in /usr/games, the screen
# saver where XScreenSaver and MATE find it, compressed pages, a changelog and
# a machine-readable copyright file, and no lintian error. A build without
# the window (RINGVIEW_WINDOW=OFF) leaves out what would start one.
set -u
build=${RINGTEST_BUILD_DIR:-$(dirname "$1")}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
source "$(dirname "$0")/checks.bash"
for t in cpack dpkg-deb lintian; do
  command -v $t >/dev/null || { echo "SKIPPED: $t is missing (tools/setup.sh test installs it)"; exit 77; }
done

# The pages and the changelog are compressed by a target of their own.
cmake --build "$build" --target compressed_docs >/dev/null || { echo "FAILED: compressed_docs"; exit 1; }
if ! (cd "$dir" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir" >"$dir/cpack.log" 2>&1); then
  echo "FAILED: cpack"; cat "$dir/cpack.log"; exit 1
fi
debs=("$dir"/ringview_*.deb)
deb=""
[ -e "${debs[0]}" ] && deb=${debs[0]}
check "cpack makes the package" "[ -n '$deb' ]"
[ -n "$deb" ] || exit 1
dpkg-deb -c "$deb" | awk '{print $6 ($7 ? " " $7 " " $8 : "")}' >"$dir/contents"
for path in ./usr/games/ringview ./usr/games/ringdrift ./usr/share/man/man6/ringview.6.gz \
            ./usr/share/man/man6/ringdrift.6.gz ./usr/share/doc/ringview/changelog.gz \
            ./usr/share/doc/ringview/copyright; do
  check "the package holds $path" "grep -qxF '$path' '$dir/contents'"
done
window_files=(./usr/share/xscreensaver/config/ringdrift.xml ./usr/share/applications/screensavers/ringdrift.desktop
              './usr/libexec/xscreensaver/ringdrift -> ../../games/ringdrift' ./usr/share/applications/ringview.desktop
              ./usr/share/icons/hicolor/48x48/apps/ringdrift.png
              ./usr/share/metainfo/example.c_seed_34998479.ringview.metainfo.xml
              ./usr/share/metainfo/example.c_seed_34998479.ringdrift.metainfo.xml)
if [ "${RINGTEST_WINDOW:-ON}" = OFF ]; then
  check "no window, no desktop entries, icons, screen saver or AppStream files" \
    "! grep -qE 'applications|icons|xscreensaver|metainfo' '$dir/contents'"
else
  for path in "${window_files[@]}"; do
    check "the package holds $path" "grep -qxF '$path' '$dir/contents'"
  done
fi
check "nothing in /usr/bin" "! grep -q '^./usr/bin/' '$dir/contents'"
check "section games" "[ \"\$(dpkg-deb -f '$deb' Section)\" = games ]"
lintian --fail-on error --no-tag-display-limit "$deb" >"$dir/lintian.log" 2>&1
check "lintian finds no error" "[ $? -eq 0 ] || { cat '$dir/lintian.log'; false; }"
check "lintian finds no warning" "! grep -q '^W:' '$dir/lintian.log' || { cat '$dir/lintian.log'; false; }"
exit $fail
