#!/usr/bin/env bash
# Runs a command with DISPLAY naming an X server of its own (the one that
# scripts/xvfb.sh starts), which ends with the command.
#
#   with_xvfb.sh SCREEN COMMAND [ARGUMENT...]     (SCREEN e.g. 1600x1200x24)
set -euo pipefail
. "$(cd "$(dirname "$0")" && pwd)/../../scripts/xvfb.sh"
screen=${1:?usage: with_xvfb.sh SCREEN COMMAND [ARGUMENT...]}
shift
begin_x_session
start_xvfb "$screen" || exit 1
status=0
"$@" || status=$?
exit "$status"
