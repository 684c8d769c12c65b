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
openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
openbox_pid=$!
# Up to 30 s: a loaded machine (a parallel test run) can be slow to start it.
for _ in $(seq 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$openbox_pid" 2>/dev/null || break
  sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  if kill -0 "$openbox_pid" 2>/dev/null; then
    echo "openbox did not start within 30 s" >&2
  else
    echo "openbox ended before it started managing the screen" >&2
  fi
  sed 's/^/openbox: /' "$tmp/openbox.log" >&2
  exit 1
fi
"$@"
