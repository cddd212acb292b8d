# SPDX-License-Identifier: GPL-2.0-or-later
# Shared by every test script: check and the polling waits.
# The variables they set are for the scripts that source this.
# shellcheck disable=SC2034

# check DESCRIPTION CONDITION: a failed condition is reported and fails the script.
check() { if ! eval "$2"; then echo "FAILED: $1"; fail=1; fi; }

# wait_for SECONDS COMMAND...: polls until the command succeeds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# exits_within SECONDS PID: true once the process has ended; its status is in $exit_status.
exits_within() {
  wait_for "$1" eval "! kill -0 $2" || return 1
  wait "$2"
  exit_status=$?
}
