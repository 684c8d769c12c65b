#!/usr/bin/env bash
# Starts the calculator under Xvfb and prints its time to a mapped window,
# its resident memory after start and its idle CPU over 10 seconds, beside
# the same figures of a bare Qt 6 window started in the same run.
#
#   bench/startup.sh [BUILD_DIR]     (default: build/bench; built if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. "$root/scripts/xvfb.sh"
build=${1:-build/bench}
case $build in /*) ;; *) build=$root/$build ;; esac

if [ ! -x "$build/app/velkor-calc" ] || [ ! -x "$build/bench/startup/bare_qt_window" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j"$(nproc)" --target velkor-calc bare_qt_window >/dev/null
fi

begin_x_session
start_xvfb 1600x1200x24 || exit 1

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure NAME TITLE WORKDIR COMMAND...
measure() {
  local name=$1 title=$2 dir=$3
  shift 3
  local start end mapped rss t0 t1
  start=$(date +%s%N)
  (cd "$dir" && exec "$@" >/dev/null 2>&1) &
  program=$!
  mapped=""
  for _ in $(seq 2000); do
    if xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; then mapped=1; break; fi
    sleep 0.005
  done
  end=$(date +%s%N)
  [ -n "$mapped" ] || { echo "$name: no window appeared" >&2; return 1; }
  sleep 1
  rss=$(awk '/VmRSS/ { print $2 }' "/proc/$program/status")
  t0=$(cpu_ticks "$program")
  sleep 10
  t1=$(cpu_ticks "$program")
  awk -v n="$name" -v s="$start" -v e="$end" -v r="$rss" -v a="$t0" -v b="$t1" -v k="$ticks" 'BEGIN {
    printf "  %-16s mapped after %6.1f ms   RSS %7.1f MiB   idle CPU %5.2f %% of one core\n",
      n, (e - s) / 1e6, r / 1024, (b - a) * 100 / (k * 10)
  }'
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=""
}

echo "start-up under Xvfb $DISPLAY (idle CPU over 10 s; goal for the calculator: below 0.5 %)"
measure "bare Qt window" "bare-qt-window" "$root" "$build/bench/startup/bare_qt_window"
measure "velkor-calc" "Velkor-" "$root/assets" "$build/app/velkor-calc"
