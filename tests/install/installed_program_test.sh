#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks what lands where, and
# starts the INSTALLED program under an X server of its own from a working
# directory that holds no skin: the program must find its bitmaps in
# <prefix>/share/velkor-calc, show no error report and draw its keypad and
# its display from the installed files.
#
#   installed_program_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=${1:?usage: installed_program_test.sh BUILD_DIR SOURCE_DIR}
source=${2:?usage: installed_program_test.sh BUILD_DIR SOURCE_DIR}
here=$(cd "$(dirname "$0")" && pwd)
. "$source/scripts/xvfb.sh"

begin_x_session

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# ------------------------------------------------------------ the install
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || {
  cat "$tmp/install.log" >&2
  echo "FAIL: cmake --install failed" >&2
  exit 1
}

[ -x "$prefix/bin/velkor-calc" ] || fail "bin/velkor-calc is missing or not executable"
desktop=$prefix/share/applications/net.velkor.calc.desktop
metainfo=$prefix/share/metainfo/net.velkor.calc.metainfo.xml
svg=$prefix/share/icons/hicolor/scalable/apps/velkor-calc.svg
png=$prefix/share/icons/hicolor/256x256/apps/velkor-calc.png
skin=$prefix/share/velkor-calc
for f in "$desktop" "$metainfo" "$svg" "$png"; do
  [ -f "$f" ] || fail "${f#"$prefix"/} is not installed"
done
[ -f "$png" ] && [ "$(identify -format '%wx%h' "$png")" != 256x256 ] && fail "the 256x256 icon is $(identify -format '%wx%h' "$png")"
[ -f "$desktop" ] && { bash "$here/validate.sh" desktop "$desktop" >/dev/null || fail "installed desktop entry"; }
[ -f "$metainfo" ] && { bash "$here/validate.sh" appstream "$metainfo" >/dev/null || fail "installed metadata"; }
grep -qx 'Exec=velkor-calc' "$desktop" || fail "the desktop entry does not start velkor-calc"
grep -qx 'Icon=velkor-calc' "$desktop" || fail "the desktop entry does not name the velkor-calc icon"

# Every key skin (three looks of 22 keys), the first variant of every display
# glyph and the operator glyphs, byte for byte as in the source tree.
for id in B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 L1 L2 B+ B- Bx Bd L3 Bp Bz L4 L5 L6; do
  for look in a b c; do
    [ -f "$skin/but/$id$look.bmp" ] || fail "but/$id$look.bmp is not installed"
  done
done
for symbol in 0 1 2 3 4 5 6 7 8 9 a b c d e f g h i j k l m n o p q r s t tch - + -- zu zd BwOr BwAnd BwXor BwSd; do
  [ -f "$skin/cif/${symbol}_1.bmp" ] || fail "cif/${symbol}_1.bmp is not installed"
done
for dir in but cif; do
  diff -r "$source/assets/$dir" "$skin/$dir" >/dev/null || fail "share/velkor-calc/$dir differs from assets/$dir"
done
# Nothing but the program lands in bin (no tests, tools or benchmarks).
extra=$(find "$prefix/bin" -mindepth 1 ! -name velkor-calc)
[ -z "$extra" ] || fail "more than the program in bin: $extra"

# Key 7's installed picture is made unlike the source tree's, so that the
# screen shows whether the program reads the installed skin and not one it
# might find elsewhere.
convert "$skin/but/B7a.bmp" -negate "BMP3:$skin/but/B7a.bmp"

# ------------------------------------------------------------ the program
start_xvfb 1280x1024x24 || { echo "FAIL: Xvfb did not start" >&2; exit 1; }

work=$tmp/elsewhere
mkdir -p "$work" "$tmp/home"
mkdir -m 0700 "$tmp/runtime"
(
  cd "$work"
  HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/runtime XDG_DATA_DIRS=$prefix/share:/usr/share QT_QPA_PLATFORM=xcb \
    exec "$prefix/bin/velkor-calc" >"$tmp/program.log" 2>&1
) &
program=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Velkor-' | head -1 || true)
if [ -z "$window" ]; then
  cat "$tmp/program.log" >&2
  echo "FAIL: the installed program showed no main window" >&2
  exit 1
fi
# The pointer away from the keypad, so that every key shows its normal look.
xdotool mousemove 2 2

# The top-level windows that are on screen: id and name.
viewable_windows() {
  xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) \(.*\): (.*/\1 \2/p' |
    while read -r id name; do
      if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        echo "$id $name"
      fi
    done
}

# shows_file X Y FILE: the window shows FILE's picture at client (X, Y).
shows_file() {
  local x=$1 y=$2 file=$3 size
  size=$(identify -format '%wx%h' "$file")
  convert "$tmp/shot.png" -crop "$size+$x+$y" +repage "$tmp/part.png"
  [ "$(compare -metric AE "$tmp/part.png" "$file" null: 2>&1)" = 0 ]
}

# Key 7 (normal look) at client (16, 120 + 56), the equals key L3 at
# (224, 120 + 152), and the entry row's 0 at (332, 60): the skin is loaded.
drawn=""
for _ in $(seq 50); do
  import -window "$window" -depth 8 "png:$tmp/shot.png" 2>/dev/null || true
  if [ -f "$tmp/shot.png" ] && shows_file 16 176 "$skin/but/B7a.bmp" && shows_file 224 272 "$skin/but/L3a.bmp" &&
     shows_file 332 60 "$skin/cif/0_1.bmp"; then
    drawn=1
    break
  fi
  sleep 0.1
done
[ -n "$drawn" ] || fail "the window does not show the installed key skins and glyphs (screenshot kept as $build/installed-program.png)"
[ -n "$drawn" ] || cp "$tmp/shot.png" "$build/installed-program.png" 2>/dev/null || true

# Keypad passes run every 50 ms: give a failing load time to report, then
# look for the report box (captioned velkor-calc) and for any other window.
sleep 1
if xdotool search --onlyvisible --name '^velkor-calc$' >/dev/null 2>&1; then
  fail "an error report is on screen"
fi
windows=$(viewable_windows)
count=$(grep -c . <<<"$windows" || true)
if [ "$count" -ne 1 ] || ! grep -q '"Velkor-' <<<"$windows"; then
  fail "expected only the main window on screen, found: $windows"
fi
kill -0 "$program" 2>/dev/null || fail "the installed program ended by itself"

if [ "$failures" -ne 0 ]; then
  echo "program output:" >&2
  cat "$tmp/program.log" >&2
  exit 1
fi
echo "ok: the installed program runs from $work with the skin of $skin"
