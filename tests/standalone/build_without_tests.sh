#!/usr/bin/env bash
# Configures and builds the program as a packager would: Release, no tests,
# with GoogleTest, Google Benchmark and Qt Test hidden from CMake, a program
# directory two levels deeper than usual and an absolute data directory
# elsewhere. Then checks that nothing of the tests was built, that the
# program holds no path of the checkout, and that the installed tree (in a
# DESTDIR) starts with its installed skin under Xvfb.
#
#   build_without_tests.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=${1:?usage: build_without_tests.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: build_without_tests.sh SOURCE_DIR BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)

prefix=/opt/velkor
bindir=lib/velkor-calc/bin
datadir=/srv/velkor-data
rm -rf "$build"
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON \
  -DCMAKE_INSTALL_PREFIX=$prefix -DCMAKE_INSTALL_BINDIR=$bindir -DCMAKE_INSTALL_DATADIR=$datadir \
  >"$build.configure.log" 2>&1 || { cat "$build.configure.log" >&2; echo "FAIL: configuring without the tests" >&2; exit 1; }
cmake --build "$build" -j"$(nproc)" >"$build.build.log" 2>&1 ||
  { tail -50 "$build.build.log" >&2; echo "FAIL: building without the tests" >&2; exit 1; }

tests=$(find "$build" -type f -executable \( -name '*_test' -o -name '*_tests' -o -name '*_bench' \))
[ -z "$tests" ] || { echo "FAIL: tests or benchmarks were built: $tests" >&2; exit 1; }

bash "$here/no_checkout_path.sh" "$build/app/velkor-calc" "$source" "$build"

root=$build/root
DESTDIR=$root cmake --install "$build" >/dev/null
program=$root$prefix/$bindir/velkor-calc
skin=$root$datadir/velkor-calc/skins/classic
[ -x "$program" ] || { echo "FAIL: $prefix/$bindir/velkor-calc is not installed" >&2; exit 1; }
[ -d "$skin/but" ] || { echo "FAIL: $datadir/velkor-calc/skins/classic/but is not installed" >&2; exit 1; }
bash "$source/tests/install/program_shows_skin.sh" "$program" "$skin" "$source/assets/skins"
