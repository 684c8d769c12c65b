#!/usr/bin/env bash
# Starts the calculator under an X server of its own (Xvfb, no window
# manager) from the directory that holds its skin, and measures with
# key_latency how long a real key press takes to show on screen.
#
#   bench/latency/run.sh [BUILD_DIR] [PRESSES]   (default: build/bench, 100)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
. "$root/scripts/xvfb.sh"
build=${1:-build/bench}
presses=${2:-100}
case $build in /*) ;; *) build=$root/$build ;; esac

if [ ! -x "$build/app/velkor-calc" ] || [ ! -x "$build/bench/latency/key_latency" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j"$(nproc)" --target velkor-calc key_latency >/dev/null
fi

begin_x_session

start_xvfb 1280x1024x24 || exit 1

(cd assets && exec "$build/app/velkor-calc" >/dev/null 2>&1) &
program=$!
echo "key latency under Xvfb $DISPLAY"
"$build/bench/latency/key_latency" --presses "$presses"
