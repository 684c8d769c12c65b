#!/usr/bin/env bash
# Starts the calculator under Xvfb, beside a bare Qt 6 window of the same
# size started in the same run, and prints for both the time until the
# window is mapped (median of STARTS starts, the two taking turns), the
# resident memory after start, and the wakeups and CPU time at rest over
# 10 s; then whether the calculator meets its goals: mapped within 1.25 x
# and resident memory within 1.2 x the bare window's, at most 0.2 wakeups
# per second and 0.00 % CPU at rest; and, with the dark skin (its colours
# given to every window), mapped within 1.15 x the bare window's; then, in a
# second run beside the bare window again, the calculator starting from a
# full saved state (50 cells, the tape's 1,000 lines), mapped within 1.15 x.
# Every program has its XDG directories in a temporary directory: the first
# run's calculators find no saved state.
#
#   bench/startup.sh [BUILD_DIR] [STARTS]   (default: build/bench, 9; built if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. "$root/scripts/xvfb.sh"
build=${1:-build/bench}
starts=${2:-9}
case $build in /*) ;; *) build=$root/$build ;; esac

if [ ! -x "$build/app/velkor-calc" ] || [ ! -x "$build/bench/startup/bare_qt_window" ] ||
   [ ! -x "$build/bench/startup/map_time" ] || [ ! -x "$build/bench/startup/write_saved_state" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j"$(nproc)" --target velkor-calc bare_qt_window map_time write_saved_state >/dev/null
fi

begin_x_session
start_xvfb 1600x1200x24 || exit 1

# Each skin started from a directory that holds it and the icon, as the
# source tree's assets/ once did: the icon is then read from the file, not
# looked up in the icon theme (which alone costs some 3 MiB).
for skin in classic dark; do
  mkdir -p "$tmp/$skin"
  for part in but cif skin.ini; do ln -s "$root/assets/skins/$skin/$part" "$tmp/$skin/$part"; done
  ln -s "$root/assets/icons" "$tmp/$skin/icons"
done

for name in STATE CONFIG DATA CACHE; do export "XDG_${name}_HOME=$tmp/xdg/$name"; done

echo "start-up under Xvfb $DISPLAY, no window manager"
"$build/bench/startup/map_time" --starts "$starts" --idle 10 --goals 1.25 1.2 0.2 --mapped-goal "dark skin" 1.15 \
  -- "bare Qt window" "bare-qt-window" "$root" "$build/bench/startup/bare_qt_window" \
  -- "velkor-calc" "Velkor-" "$tmp/classic" "$build/app/velkor-calc" \
  -- "dark skin" "Velkor-" "$tmp/dark" "$build/app/velkor-calc"

echo "start-up from a full saved state (50 cells, 1,000 tape lines), beside the bare window"
"$build/bench/startup/write_saved_state" "$tmp/full/velkor-calc/state.txt"
XDG_STATE_HOME=$tmp/full "$build/bench/startup/map_time" --starts "$starts" --idle 2 --mapped-goal "full saved state" 1.15 \
  -- "bare Qt window" "bare-qt-window" "$root" "$build/bench/startup/bare_qt_window" \
  -- "full saved state" "Velkor-" "$tmp/classic" "$build/app/velkor-calc"
