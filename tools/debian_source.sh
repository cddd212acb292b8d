#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Fetches and unpacks a Debian 12 source package, for libraries that Debian
# does not ship for a target (WebAssembly, Windows), into DEST/NAME-VERSION/.
# apt reads a private list folder, so the machine's own configuration and
# package lists stay as they are.
# Usage: tools/debian_source.sh DEST NAME...
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 DEST NAME..." >&2; exit 2; }
dest=$(mkdir -p "$1" && cd "$1" && pwd)
shift
command -v dpkg-source >/dev/null || { echo "$0: dpkg-source is missing (apt-get install dpkg-dev)" >&2; exit 1; }

apt_dir="$dest/.apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat >"$apt_dir/sources.list.d/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")
# As root, apt would hand the download to its own user, who cannot write here.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
if ! compgen -G "$apt_dir/lists/*Sources*" >/dev/null; then
  apt-get "${apt_options[@]}" update -qq
fi
cd "$dest"
for name in "$@"; do
  compgen -G "$name-[0-9]*/" >/dev/null && continue  # unpacked before
  apt-get "${apt_options[@]}" source -qq "$name"
done
