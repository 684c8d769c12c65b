#!/usr/bin/env bash
# Runs a command on a private X server with openbox as its window manager,
# the desktop of a user who has no panel: run_under_openbox.sh COMMAND...
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb.sh"
begin_x_session
start_xvfb 1600x1200x24
# openbox with its stock settings, not those of whoever runs the tests.
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
openbox --sm-disable >/dev/null 2>&1 &
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  echo "openbox did not start" >&2
  exit 1
fi
"$@"
