#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds and tests the project on another Debian release, in a chroot made by
# debootstrap from Debian's registry: there tools/setup.sh installs the test
# dependencies the Debian way, then `make build` and ctest run every test
# but the browser's (which needs the emscripten build, `make web`). With
# `headless`, the chroot gets only what the build without the window needs
# (no SDL2, no X11), and the headless preset is built and tested.
# The chroot stays in build-debian-RELEASE[-headless]/root for the next run;
# the source is copied afresh each time (the working tree, uncommitted
# changes included).
# Usage: tools/check-debian.sh [RELEASE [headless]]   (default trixie; needs root)
set -euo pipefail
release=${1:-trixie}
variant=${2:-}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
jobs=${JOBS:-8}
cd "$(dirname "$0")/.."
here=$PWD
root=$here/build-debian-$release${variant:+-$variant}/root

if [ -n "$variant" ] && [ "$variant" != headless ]; then
  echo "check-debian.sh: unknown variant '$variant' (only headless)" >&2
  exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "check-debian.sh makes a chroot: run it as root" >&2
  exit 1
fi
tools/setup.sh chroot

if [ ! -x "$root/usr/bin/apt-get" ]; then
  echo "== debootstrap $release from $mirror"
  mkdir -p "$root"
  debootstrap --variant=minbase "$release" "$root" "$mirror"
  # Packages start no services inside the chroot.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
fi

mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" || umount -l "${mounted[i]}" || true
  done
}
trap unmount_all EXIT
mount_in() {  # mount_in TYPE-OR-bind SOURCE TARGET-IN-ROOT
  mkdir -p "$root$3"
  if [ "$1" = bind ]; then
    mount --bind "$2" "$root$3"
  else
    mount -t "$1" "$2" "$root$3"
  fi
  mounted+=("$root$3")
}
# The chroot's root a mount point of its own, private: what the tests mount
# in namespaces of their own (unshare -m) stays there.
mount_in bind "$root" ""
mount --make-private "$root"
mount_in proc proc /proc
mount_in sysfs sys /sys
mount_in bind /dev /dev
mount_in devpts devpts /dev/pts
mount_in tmpfs tmpfs /tmp
cp /etc/resolv.conf "$root/etc/resolv.conf"

echo "== copying the source to /src"
rm -rf "$root/src"
mkdir -p "$root/src"
git ls-files -co --exclude-standard -z | tar -c --null -T - | tar -x -C "$root/src"

in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
in_root bash -c "cat /etc/debian_version; apt-get -qq update"
echo "== versions"
if [ "$variant" = headless ]; then
  in_root bash -c "cd /src && tools/setup.sh headless"
  in_root bash -c "g++ --version | head -1; cmake --version | head -1; dpkg-query -W 'libsdl2*' 'libx11*' || true"
  echo "== the headless preset"
  in_root bash -c "cd /src && cmake --preset headless && cmake --build --preset headless -j $jobs"
  in_root bash -c "cd /src && ctest --preset headless -j $jobs"
else
  in_root bash -c "cd /src && tools/setup.sh test"
  in_root bash -c "g++ --version | head -1; cmake --version | head -1; dpkg-query -W libsdl2-dev libsdl2-2.0-0 libpng-dev libgtest-dev"
  echo "== make build"
  in_root bash -c "cd /src && make build JOBS=$jobs"
  echo "== ctest (all but the browser's)"
  in_root bash -c "cd /src/build && ctest --output-on-failure -j $jobs -E '^browser\\.|^script\\.web_pictures$'"
fi
echo "check-debian.sh: $release${variant:+ $variant} passed"
