#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Two builds of the commit under test, in folders of different names and
# depths, packed at different times, give byte-identical Debian packages,
# whose time stamps are the commit's. Only the programs and their pages are
# built, with the window or without it as this build is.
source "$(dirname "$0")/script_common.bash"
root=$(cd "$(dirname "$0")/../.." && pwd)
for t in git cmake cpack dpkg-deb; do
  command -v $t >/dev/null || { echo "SKIPPED: $t is missing (tools/setup.sh test installs it)"; exit 77; }
done
git -C "$root" rev-parse --verify -q HEAD >/dev/null || { echo "SKIPPED: $root is no git checkout"; exit 77; }
commit_time=$(git -C "$root" log -1 --format=%ct)

# build FOLDER: clones the commit there, builds and packs it; the package in $deb.
build() {
  local source=$1
  if ! { git clone -q --no-hardlinks "$root" "$source" &&
    cmake -S "$source" -B "$source/build" -DCMAKE_BUILD_TYPE=Release -DRINGVIEW_BENCH=OFF \
      -DRINGVIEW_WINDOW="${RINGTEST_WINDOW:-ON}" &&
    cmake --build "$source/build" -j 2 --target ringview ringdrift compressed_docs; } >"$dir/build.log" 2>&1; then
    cat "$dir/build.log"
    return 1
  fi
  # Packed in another second than the build before: the time stamps are told apart.
  later_than_build=$(($(date +%s) + 1))
  wait_for 5 eval "[ \$(date +%s) -ge $later_than_build ]"
  if ! (cd "$source/build" && umask 022 && env -u SOURCE_DATE_EPOCH cpack -G DEB >"$dir/cpack.log" 2>&1); then
    cat "$dir/cpack.log"
    return 1
  fi
  deb=$(echo "$source"/build/ringview_*.deb)
}

check "the first build packs" "build $dir/one"
one=$deb
check "the second build, elsewhere, packs" "build $dir/second/and/deeper"
two=$deb
sha256sum "$one" "$two" | sed "s:$dir/::"
check "the two packages are the same bytes" "cmp '$one' '$two'"
check "the files in it bear the commit's time" \
  "[ \"\$(dpkg-deb --fsys-tarfile '$one' | TZ=UTC tar -t --full-time -v | awk '{print \$4 \" \" \$5}' | sort -u)\" = \
     \"\$(date -u -d @$commit_time '+%Y-%m-%d %H:%M:%S')\" ]"
exit $fail
