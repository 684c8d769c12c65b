#!/usr/bin/env bash
# Builds the calculator and runs every test: the normal build, the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer, and a
# bounded run of the fuzz targets of the engine and of the skin decoder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test fuzz

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== build and test"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DVELKOR_SANITIZE=ON -DVELKOR_BENCH=OFF >/dev/null
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

if [ -f fuzz/CMakeLists.txt ] && grep -q add_executable fuzz/CMakeLists.txt; then
  # The fuzzing time is shared between the engine and the skin decoder.
  fuzz_seconds=${VELKOR_FUZZ_SECONDS:-60}
  decoder_seconds=$((fuzz_seconds / 2))
  engine_seconds=$((fuzz_seconds - decoder_seconds))
  CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELKOR_BUILD_UI=OFF -DVELKOR_BENCH=OFF -DVELKOR_FUZZ=ON >/dev/null
  cmake --build build/fuzz -j"$jobs" --target engine_fuzz bitmap_fuzz
  echo "== fuzz the engine"
  bash fuzz/run.sh build/fuzz/fuzz/engine_fuzz "$engine_seconds"
  echo "== fuzz the skin decoder"
  bash fuzz/run.sh build/fuzz/fuzz/bitmap_fuzz "$decoder_seconds"
fi
