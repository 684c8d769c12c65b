#!/usr/bin/env bash
# Starts the calculator under an X server of its own (Xvfb, no window
# manager) from the directory that holds its skin, beside a bare Qt 6
# window, and measures with key_latency how long a real key press takes to
# show on screen, the first key after the start on its own, and the
# calculator's memory after that key beside the bare window's.
#
#   bench/latency/run.sh [BUILD_DIR] [PRESSES]   (default: build/bench, 100)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
. "$root/scripts/xvfb.sh"
build=${1:-build/bench}
presses=${2:-100}
case $build in /*) ;; *) build=$root/$build ;; esac

if [ ! -x "$build/app/velkor-calc" ] || [ ! -x "$build/bench/latency/key_latency" ] ||
   [ ! -x "$build/bench/startup/bare_qt_window" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j"$(nproc)" --target velkor-calc key_latency bare_qt_window >/dev/null
fi

begin_x_session

start_xvfb 1280x1024x24 || exit 1

"$build/bench/startup/bare_qt_window" >/dev/null 2>&1 &
bare=$!
# The bare window is mapped (and has taken the keyboard) before the
# calculator starts, so that it takes nothing from the calculator later.
timeout 10 xdotool search --sync --name '^bare-qt-window$' >/dev/null
# One key for the bare window, which ignores it: the X server's first key
# event ever costs it some milliseconds of its own (the first fake input
# through its keyboard extension), which no user's first key in the
# calculator meets and which would otherwise be timed as the calculator's.
xdotool key shift

# The classic skin from a directory that holds it and the icon, as the
# start-up measurement starts it (bench/startup.sh).
mkdir -p "$tmp/classic"
for part in but cif skin.ini; do ln -s "$root/assets/skins/classic/$part" "$tmp/classic/$part"; done
ln -s "$root/assets/icons" "$tmp/classic/icons"
(cd "$tmp/classic" && exec "$build/app/velkor-calc" >/dev/null 2>&1) &
program=$!
echo "key latency under Xvfb $DISPLAY"
status=0
# The title begins with "Velkor" in every language of the program.
"$build/bench/latency/key_latency" --presses "$presses" --title Velkor --pid "$program" --beside "$bare" || status=$?
kill "$bare" 2>/dev/null || true
exit "$status"
