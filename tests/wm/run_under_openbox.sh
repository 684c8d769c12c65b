#!/usr/bin/env bash
# Runs a command on a private X server with openbox as its window manager,
# the desktop of a user who has no panel: run_under_openbox.sh COMMAND...
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb.sh"
begin_x_session
# openbox with its stock settings, not those of whoever runs the tests.
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Starts the X server and openbox on it; returns once openbox manages the
# screen, or non-zero with what went wrong on stderr.
start_desktop() {
  start_xvfb 1600x1200x24 || return 1
  openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
  openbox_pid=$!
  # Up to 30 s: a loaded machine (a parallel test run) can be slow to start it.
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$openbox_pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$openbox_pid" 2>/dev/null; then
    echo "openbox did not start within 30 s" >&2
    kill "$openbox_pid" 2>/dev/null || true
  else
    echo "openbox ended before it started managing the screen" >&2
  fi
  sed 's/^/openbox: /' "$tmp/openbox.log" >&2
  if kill -0 "$XVFB_PID" 2>/dev/null; then
    echo "the X server on $DISPLAY is still running" >&2
  else
    echo "the X server on $DISPLAY has ended" >&2
  fi
  return 1
}

# A desktop that fails to come up is the test machine's trouble, not the
# program's: it gets one more try on a fresh X server.
if ! start_desktop; then
  stop_xvfb
  echo "starting the desktop again" >&2
  start_desktop || exit 1
fi
# The tests stop and resume it to play a window manager slow to answer.
export WINDOW_MANAGER_PID="$openbox_pid"
"$@"
