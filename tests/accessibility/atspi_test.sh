#!/usr/bin/env bash
# Starts the program under an X server and an accessibility bus of their own
# and reads it through AT-SPI, the way Orca does (atspi_probe.py, or the
# probe named).
#
#   atspi_test.sh PROGRAM SOURCE_DIR [PROBE]
set -euo pipefail
program_file=${1:?usage: atspi_test.sh PROGRAM SOURCE_DIR}
source=${2:?usage: atspi_test.sh PROGRAM SOURCE_DIR}
probe=${3:-atspi_probe.py}
here=$(cd "$(dirname "$0")" && pwd)
. "$source/scripts/xvfb.sh"

begin_x_session
bus_pid=""
launcher=""
end_buses() {
  [ -n "$launcher" ] && kill "$launcher" 2>/dev/null || true
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  end_x_session
}
trap end_buses EXIT

start_xvfb 1280x1024x24 || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
mkdir -m 0700 "$tmp/runtime"
mkdir -p "$tmp/home" "$tmp/work"
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/runtime NO_AT_BRIDGE=0

# A session bus, and the accessibility bus beside it.
eval "$(dbus-launch --sh-syntax)"
bus_pid=$DBUS_SESSION_BUS_PID
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$tmp/launcher.log" 2>&1 &
launcher=$!
for _ in $(seq 600); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.05
done

(
  cd "$tmp/work"
  VELKOR_SKIN_DIR=$source/assets/skins QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
    exec "$program_file" >"$tmp/program.log" 2>&1
) &
program=$!

status=0
/usr/bin/python3 "$here/$probe" "$(basename "$program_file")" || status=$?
if [ "$status" -ne 0 ]; then
  echo "program output:" >&2
  cat "$tmp/program.log" >&2
  echo "bus launcher output:" >&2
  cat "$tmp/launcher.log" >&2
fi
exit "$status"
