#!/usr/bin/env bash
# Makes the Debian package of the build with cpack, checks its name, its
# dependencies and its files, runs lintian on it (no error allowed), unpacks
# it into a temporary root and starts the program from there under Xvfb: it
# must draw the packaged skin, ahead of the source tree's skin named in
# VELKOR_SKIN_DIR.
#
#   debian_package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=${1:?usage: debian_package_test.sh BUILD_DIR SOURCE_DIR}
source=${2:?usage: debian_package_test.sh BUILD_DIR SOURCE_DIR}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb=$tmp/out/velkor-calc_${version}_$(dpkg --print-architecture).deb
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || [ ! -f "$deb" ]; then
  cat "$tmp/cpack.log" >&2
  ls "$tmp/out" >&2 || true
  echo "FAIL: cpack did not make $(basename "$deb")" >&2
  exit 1
fi
echo "made $(basename "$deb")"

# ------------------------------------------------------------ the control file
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# From dpkg-shlibdeps: the C++ runtime and the Qt libraries the program
# links; the fonts; and Qt's translations.
tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/ .*//' >"$tmp/depends"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
               fonts-liberation2 fonts-comic-neue fonts-dejavu-core qt6-translations-l10n; do
  grep -Fqx "$package" "$tmp/depends" || fail "Depends lacks $package"
done
[ "$(dpkg-deb -f "$deb" Package)" = velkor-calc ] || fail "the package is not named velkor-calc"

# ------------------------------------------------------------ the files
dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$tmp/files"
for file in /usr/bin/velkor-calc \
            /usr/share/applications/net.velkor.calc.desktop \
            /usr/share/metainfo/net.velkor.calc.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/velkor-calc.svg \
            /usr/share/icons/hicolor/256x256/apps/velkor-calc.png \
            /usr/share/doc/velkor-calc/copyright \
            /usr/share/doc/velkor-calc/changelog.gz \
            /usr/share/man/man1/velkor-calc.1.gz \
            /usr/share/velkor-calc/skins/classic/but/B0a.bmp \
            /usr/share/velkor-calc/skins/classic/cif/0_1.bmp \
            /usr/share/velkor-calc/skins/dark/skin.ini \
            /usr/share/velkor-calc/skins/dark/but/B0a.bmp \
            /usr/share/velkor-calc/skins/contrast/skin.ini \
            /usr/share/velkor-calc/skins/contrast/cif/0_1.bmp; do
  grep -qx "$file" "$tmp/files" || fail "the package lacks $file"
done
outside=$(grep -v '^/usr/\(bin\|share\)\(/\|$\)' "$tmp/files" | grep -vx '/\|/usr/' || true)
[ -z "$outside" ] || fail "files outside /usr/bin and /usr/share: $outside"
packaged_bitmaps=$(grep -c '^/usr/share/velkor-calc/.*\.bmp$' "$tmp/files" || true)
source_bitmaps=$(find "$source/assets/skins" -name '*.bmp' | wc -l)
[ "$packaged_bitmaps" -eq "$source_bitmaps" ] ||
  fail "the package holds $packaged_bitmaps bitmaps, assets/ $source_bitmaps"

# ------------------------------------------------------------ lintian
if lintian --fail-on error --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1; then
  cat "$tmp/lintian.log"
else
  cat "$tmp/lintian.log" >&2
  fail "lintian reports errors"
fi

# ------------------------------------------------------------ the program
root=$tmp/root
dpkg-deb -x "$deb" "$root"
bash "$here/program_shows_skin.sh" "$root/usr/bin/velkor-calc" "$root/usr/share/velkor-calc/skins/classic" \
  "$source/assets/skins" || fail "the unpacked program"
bash "$here/program_shows_skin.sh" "$root/usr/bin/velkor-calc" "$root/usr/share/velkor-calc/skins/dark" \
  "$source/assets/skins" --skin dark || fail "the unpacked program with --skin dark"

[ "$failures" -eq 0 ] || exit 1
echo "ok: $(basename "$deb")"
