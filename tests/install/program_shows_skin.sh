#!/usr/bin/env bash
# Starts PROGRAM (with ARGUMENTS, e.g. --skin dark) under an X server of its
# own from a working directory that holds no skin, with VELKOR_SKIN_DIR
# naming NAMED_DIR (a directory of skins that must not be chosen over
# SKIN_DIR, or nothing), and checks that it draws the skin in SKIN_DIR and
# reports no error.
#
# Key 7's picture in SKIN_DIR is negated first, so that the screen tells
# SKIN_DIR from any other copy of the skin: pass a copy.
#
#   program_shows_skin.sh PROGRAM SKIN_DIR [NAMED_DIR [ARGUMENTS...]]
set -euo pipefail
prog=${1:?usage: program_shows_skin.sh PROGRAM SKIN_DIR [NAMED_DIR [ARGUMENTS...]]}
skin=${2:?usage: program_shows_skin.sh PROGRAM SKIN_DIR [NAMED_DIR [ARGUMENTS...]]}
named=${3:-}
shift $(($# < 3 ? $# : 3))
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/xvfb.sh"

begin_x_session

for file in but/B7a.bmp but/L3a.bmp but/L6a.bmp cif/0_1.bmp; do
  [ -f "$skin/$file" ] || { echo "FAIL: $skin/$file is missing" >&2; exit 1; }
done
convert "$skin/but/B7a.bmp" -negate "BMP3:$skin/but/B7a.bmp"

start_xvfb 1280x1024x24 || { echo "FAIL: Xvfb did not start" >&2; exit 1; }

work=$tmp/elsewhere
mkdir -p "$work" "$tmp/home"
mkdir -m 0700 "$tmp/runtime"
(
  cd "$work"
  HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/runtime VELKOR_SKIN_DIR=$named QT_QPA_PLATFORM=xcb \
    exec "$prog" "$@" >"$tmp/program.log" 2>&1
) &
program=$!

failed() {
  echo "FAIL: $*" >&2
  echo "program output:" >&2
  cat "$tmp/program.log" >&2
  exit 1
}

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Velkor-' | head -1 || true)
[ -n "$window" ] || failed "$prog showed no main window"
# The pointer away from the keypad, so that every key shows its normal look.
xdotool mousemove 2 2

# shows_file X Y FILE: the window shows FILE's picture at client (X, Y).
shows_file() {
  local x=$1 y=$2 file=$3 size
  size=$(identify -format '%wx%h' "$file")
  convert "$tmp/shot.png" -crop "$size+$x+$y" +repage "$tmp/part.png"
  [ "$(compare -metric AE "$tmp/part.png" "$file" null: 2>&1)" = 0 ]
}

# Key 7 (normal look) at client (16, 120 + 56), the equals key L3 at
# (224, 120 + 152), the clear-entry key L6 at (224, 120 + 56), the last key
# that a keypad pass loads, and the entry row's 0 at (332, 60). Once they
# show, every key's picture and the glyph have loaded: no load failed.
drawn=""
deadline=$((SECONDS + 20))
while [ "$SECONDS" -lt "$deadline" ]; do
  if import -window "$window" -depth 8 "png:$tmp/shot.png" 2>/dev/null &&
     shows_file 16 176 "$skin/but/B7a.bmp" && shows_file 224 272 "$skin/but/L3a.bmp" &&
     shows_file 224 176 "$skin/but/L6a.bmp" && shows_file 332 60 "$skin/cif/0_1.bmp"; then
    drawn=1
    break
  fi
done
if [ -z "$drawn" ]; then
  kept=${TMPDIR:-/tmp}/velkor-skin-check-$$.png
  cp "$tmp/shot.png" "$kept" 2>/dev/null || true
  failed "the window does not show the keys and glyphs of $skin (screenshot kept as $kept)"
fi

# The error report is a box captioned velkor-calc; nothing else but the
# main window is on screen.
if xdotool search --onlyvisible --name '^velkor-calc$' >/dev/null 2>&1; then
  failed "an error report is on screen"
fi
viewable=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) \(.*\): (.*/\1 \2/p' |
  while read -r id name; do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id $name"
    fi
  done)
if [ "$(grep -c . <<<"$viewable" || true)" -ne 1 ] || ! grep -q '"Velkor-' <<<"$viewable"; then
  failed "expected only the main window on screen, found: $viewable"
fi
kill -0 "$program" 2>/dev/null || failed "the program ended by itself"
echo "ok: $prog $* runs from $work with the skin of $skin"
