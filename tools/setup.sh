#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian 12 packages the project needs that are not installed yet.
# Usage: tools/setup.sh run|test|package|fuzz|lint|web|windows|chroot|headless|no-x11
#        tools/setup.sh cross|package arm64|armhf|i386   (a cross build for that architecture)
set -euo pipefail

packages=(cmake make g++ pkg-config libsdl2-dev libpng-dev libgif-dev zlib1g-dev libdivide-dev libx11-dev)
# A build without the window (preset headless) and its unit tests: no SDL2, no X11.
headless=(cmake make g++ libpng-dev libgif-dev zlib1g-dev libdivide-dev googletest libgtest-dev)
if [ "${1:-run}" = headless ]; then
  packages=("${headless[@]}")
fi
# A headless cross build with Debian's cross compiler and the architecture's
# multiarch libraries, its tests run by qemu-user, beside a native headless
# build that draws the reference pictures.
cross_arch=${2:-}
if [ -n "$cross_arch" ]; then
  case $cross_arch in
    arm64) triplet=aarch64-linux-gnu ;;
    armhf) triplet=arm-linux-gnueabihf ;;
    i386) triplet=i686-linux-gnu ;;
    *) echo "setup.sh: no cross build for '$cross_arch' (arm64, armhf or i386)" >&2; exit 2 ;;
  esac
  packages=("${headless[@]}" "g++-$triplet" qemu-user)
  packages+=("libpng-dev:$cross_arch" "libgif-dev:$cross_arch" "zlib1g-dev:$cross_arch" "libgtest-dev:$cross_arch")
  packages+=("libstdc++6:$cross_arch")  # the runtime as a package of the architecture: the .deb's Depends
fi
if [ "${1:-run}" = test ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick libx11-dev libxfixes-dev)
  packages+=(groff-base man-db desktop-file-utils xscreensaver openbox)
  packages+=(valgrind)
  packages+=(console-setup-linux)  # the fonts that core/adapter/font_glyphs.cpp is checked against
  packages+=(dpkg-dev file lintian)  # the package test
  packages+=(appstream)  # appstreamcli validates the software centres' files
  packages+=(libxss-dev)  # the X server's own saver, queried by the window test tool
  packages+=(weston)  # a Wayland compositor (on its X11 backend, in Xvfb) for the window under Wayland
  # The browser tests: the web build, and a headless browser to drive.
  packages+=(emscripten nodejs chromium chromium-driver python3-selenium)
  packages+=(firefox-esr webkit2gtk-driver)  # the other two engines (Firefox over Marionette; WebKitGTK on Xvfb)
fi
if [ "${1:-run}" = web ]; then
  packages+=(emscripten nodejs dpkg-dev)  # dpkg-dev: the libraries' Debian sources
fi
if [ "${1:-run}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [ "${1:-run}" = windows ]; then
  # The cross compiler and zlib for Windows, Debian's sources of the other
  # libraries (dpkg-dev unpacks them), NSIS for the installer, and Wine on
  # Xvfb for the tests.
  packages+=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev debian-archive-keyring nsis)
  packages+=(wine wine64 xvfb xauth xdotool x11-utils imagemagick)
  packages+=(xserver-xephyr)  # several monitors, as Xinerama screens of an Xephyr
fi
if [ "${1:-run}" = no-x11 ]; then
  # SDL2 without its X11 driver from Debian's source (tools/sdl_without_x11.sh):
  # the Wayland driver's headers and protocol scanner, EGL, keymaps, decorations.
  packages+=(dpkg-dev debian-archive-keyring libwayland-dev libwayland-bin libegl-dev libxkbcommon-dev libdecor-0-dev)
fi
if [ "${1:-run}" = package ]; then
  packages+=(dpkg-dev file lintian)
fi
if [ "${1:-run}" = chroot ]; then
  packages+=(debootstrap)  # tools/check-debian.sh
fi
if [ "${1:-run}" = lint ]; then
  packages+=(clang-format clang-tidy shellcheck python3 git)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "These Debian packages are missing, and installing them needs root (this is not root, and" >&2
    echo "there is no sudo). As root, run:" >&2
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    echo "then run this again." >&2
    exit 1
  fi
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if [ -n "$cross_arch" ] && ! dpkg --print-foreign-architectures | grep -qx "$cross_arch"; then
  "${sudo[@]}" dpkg --add-architecture "$cross_arch"
fi

# apt-get ARGS...: waits up to a minute for the package manager's locks when
# another install or update holds them, instead of failing at once.
apt_get() {
  local deadline=$((SECONDS + 60)) output told=0
  while :; do
    if output=$("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=60 "$@" 2>&1); then
      [ -z "$output" ] || printf '%s\n' "$output"
      return 0
    fi
    if grep -qiE 'could not get lock|unable to (acquire|lock)' <<<"$output" && [ $SECONDS -lt $deadline ]; then
      [ $told -eq 1 ] || echo "Another package install is running; waiting up to a minute for it..."
      told=1
      sleep 2
      continue
    fi
    printf '%s\n' "$output" >&2
    return 1
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
