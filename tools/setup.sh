#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian 12 packages the project needs that are not installed yet.
# Usage: tools/setup.sh run|test|package|fuzz
set -euo pipefail

packages=(cmake make g++ pkg-config libsdl2-dev libpng-dev libgif-dev zlib1g-dev libdivide-dev libx11-dev console-setup-linux)
if [ "${1:-run}" = test ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick libx11-dev libxfixes-dev)
  packages+=(groff-base man-db desktop-file-utils xscreensaver)
  packages+=(valgrind)
  packages+=(dpkg-dev file lintian)  # the package test
fi
if [ "${1:-run}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [ "${1:-run}" = package ]; then
  packages+=(dpkg-dev file lintian)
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
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
