#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks what lands where, and
# starts the INSTALLED program under an X server of its own from a working
# directory that holds no skin, once for each skin: the program must find
# its bitmaps in <prefix>/share/velkor-calc/skins/<id> (the default skin,
# or the one named by --skin), ahead of the source tree's skins named in
# VELKOR_SKIN_DIR, show no error report and draw its keypad and its display
# from the installed files.
#
#   installed_program_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=${1:?usage: installed_program_test.sh BUILD_DIR SOURCE_DIR}
source=${2:?usage: installed_program_test.sh BUILD_DIR SOURCE_DIR}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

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
skins=$prefix/share/velkor-calc/skins
for f in "$desktop" "$metainfo" "$svg" "$png"; do
  [ -f "$f" ] || fail "${f#"$prefix"/} is not installed"
done
[ -f "$png" ] && [ "$(identify -format '%wx%h' "$png")" != 256x256 ] && fail "the 256x256 icon is $(identify -format '%wx%h' "$png")"
# valid KIND FILE: validates, or passes when the validator is not installed
# (its own test says so).
valid() {
  local status=0
  bash "$here/validate.sh" "$@" >/dev/null || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ]
}
[ -f "$desktop" ] && { valid desktop "$desktop" || fail "installed desktop entry"; }
[ -f "$metainfo" ] && { valid appstream "$metainfo" || fail "installed metadata"; }
grep -qx 'Exec=velkor-calc' "$desktop" || fail "the desktop entry does not start velkor-calc"
grep -qx 'Icon=velkor-calc' "$desktop" || fail "the desktop entry does not name the velkor-calc icon"

# Every skin: every key skin (three looks of 22 keys), the first variant of
# every display glyph and the operator glyphs, and the skin's description,
# byte for byte as in the source tree.
for skin_id in classic dark contrast; do
  skin=$skins/$skin_id
  for id in B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 L1 L2 B+ B- Bx Bd L3 Bp Bz L4 L5 L6; do
    for look in a b c; do
      [ -f "$skin/but/$id$look.bmp" ] || fail "$skin_id/but/$id$look.bmp is not installed"
    done
  done
  for symbol in 0 1 2 3 4 5 6 7 8 9 a b c d e f g h i j k l m n o p q r s t tch - + -- zu zd BwOr BwAnd BwXor BwSd BwMod BwSr BwLsr BwRol BwRor; do
    [ -f "$skin/cif/${symbol}_1.bmp" ] || fail "$skin_id/cif/${symbol}_1.bmp is not installed"
  done
  [ -f "$skin/skin.ini" ] || fail "$skin_id/skin.ini is not installed"
done
diff -r "$source/assets/skins" "$skins" >/dev/null || fail "share/velkor-calc/skins differs from assets/skins"
# Nothing but the program lands in bin (no tests, tools or benchmarks).
extra=$(find "$prefix/bin" -mindepth 1 ! -name velkor-calc)
[ -z "$extra" ] || fail "more than the program in bin: $extra"

# ------------------------------------------------------------ the program
# The source tree's skins are named in the environment: the installed ones
# must come first. Each installed skin in turn, the default without --skin.
bash "$here/program_shows_skin.sh" "$prefix/bin/velkor-calc" "$skins/classic" "$source/assets/skins" ||
  fail "the installed program"
for skin_id in dark contrast; do
  bash "$here/program_shows_skin.sh" "$prefix/bin/velkor-calc" "$skins/$skin_id" "$source/assets/skins" \
    --skin "$skin_id" || fail "the installed program with --skin $skin_id"
done

# ------------------------------------------------------------ no skin at all
# With the installed skin gone and no skin named, the program has nothing to
# draw from, wherever it was built: it must say so, not find a skin of its
# own.
mv "$skins" "$skins.away"
(
  . "$source/scripts/xvfb.sh"
  begin_x_session
  start_xvfb 1280x1024x24 || { echo "Xvfb did not start" >&2; exit 1; }
  mkdir -p "$tmp/empty" "$tmp/home"
  (cd "$tmp/empty" && HOME=$tmp/home QT_QPA_PLATFORM=xcb exec env -u VELKOR_SKIN_DIR "$prefix/bin/velkor-calc" \
    >"$tmp/no-skin.log" 2>&1) &
  program=$!
  # The error report is a box captioned velkor-calc.
  timeout 20 xdotool search --sync --onlyvisible --name '^velkor-calc$' >/dev/null
) || fail "without any skin the installed program reported no missing bitmap"
mv "$skins.away" "$skins"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "ok: the installed program runs with each skin of $skins"
