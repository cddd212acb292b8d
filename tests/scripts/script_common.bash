# SPDX-License-Identifier: GPL-2.0-or-later
# Shared by the test scripts: the two program binaries, given as $1 and $2, a
# scratch folder removed at the end, check and the polling waits (checks.bash),
# and as_user.
# The variables it sets are for the scripts that source it.
# shellcheck disable=SC2034
set -u
ringview=$1
ringdrift=$2
dir=$(mktemp -d)
fail=0
trap 'rm -rf "$dir"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/checks.bash"

# A mount namespace of the script's own, for a small disk that fills: root
# needs no user namespace for it (and a chroot allows none).
mount_namespace=(unshare -rm)
[ "$(id -u)" -ne 0 ] || mount_namespace=(unshare -m)

# as_user COMMAND...: runs it without root's right to write anywhere.
as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  else
    "$@"
  fi
}
