#!/usr/bin/env bash
# Takes the picture of the calculator in the middle of a calculation for
# the documentation: builds the program, starts it under Xvfb from the
# directory that holds its skin, types 12.5 × 3 with the mouse and the
# keyboard and saves the window as docs/screenshot.png.
#
#   scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-$root/docs/screenshot.png}
build=$root/build/release

bash scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target velkor-calc >/dev/null

display=""
for n in $(seq $((300 + $$ % 300)) 999); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

(cd assets && exec "$build/app/velkor-calc" >/dev/null 2>&1) &
program=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name "Velkor-" | head -1)
xdotool windowfocus --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The centre of a key, from its rectangle relative to the keypad's top (120).
key() { xdotool mousemove $((X + ($1 + $2) / 2)) $((Y + 120 + ($3 + $4) / 2)); }
key 16 46 120 150 && xdotool click 1     # 1
key 48 78 120 150 && xdotool click 1     # 2
key 80 110 152 182 && xdotool click 1    # .
xdotool key 5 asterisk 3                 # 5 * 3 from the keyboard
key 224 295 152 182                      # rest on the equals key
sleep 0.5
import -window "$window" -depth 8 "$out"
echo "wrote $out"
