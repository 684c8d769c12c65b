#!/usr/bin/env bash
# Builds the calculator in Release and runs the benchmarks: the engine's, the
# main window's (bench/ui) and the start-up measurement (bench/startup.sh),
# where present. Prints each benchmark's median against the 2 µs goal of the
# engine's hot paths.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/bench
export QT_QPA_PLATFORM=offscreen
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELKOR_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

run_bench() {
  local binary=$1 name
  name=$(basename "$binary")
  echo "== $name"
  "$binary" --benchmark_out="$build/$name.json" --benchmark_out_format=json
}

echo "== engine"
run_bench "$build/bench/engine/engine_bench" | tee "$build/engine_bench.txt"
echo "== engine medians (goal: below 2 µs each)"
awk '/_median/ {
       t = $2; u = $3
       ns = (u == "us") ? t * 1000 : (u == "ms") ? t * 1e6 : t
       printf "  %-44s %10.1f ns  %s\n", $1, ns, (ns < 2000 ? "ok" : "OVER GOAL")
     }' "$build/engine_bench.txt"

if [ -d "$build/bench/ui" ]; then
  while IFS= read -r binary; do
    run_bench "$binary"
  done < <(find "$build/bench/ui" -maxdepth 2 -type f -executable -name '*_bench' | sort)
fi

if [ -f bench/startup.sh ]; then
  echo "== start-up"
  bash bench/startup.sh "$build"
fi
