#!/usr/bin/env bash
# Builds the calculator in Release and runs the benchmarks: the engine's, the
# main window's and the saved state's (bench/ui), the start-up measurement
# (bench/startup.sh) and the key-to-screen latency (bench/latency/run.sh),
# the last two under Xvfb.
# Prints each engine benchmark's median against the 2 µs goal of the
# engine's hot paths, and the machine the figures were taken on.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

build=build/bench
export QT_QPA_PLATFORM=offscreen
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELKOR_BENCH=ON >/dev/null
# Only the program and the benchmarks (the tests are not needed here).
available=$(cmake --build "$build" --target help)
targets=()
for t in velkor-calc engine_bench main_window_bench plot_bench skin_switch_bench bit_flip_bench saved_state_bench bare_qt_window map_time write_saved_state key_latency; do
  grep -qE "(^|[ .])$t(\$|[ :])" <<<"$available" && targets+=("$t")
done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

run_bench() {
  local binary=$1 name
  name=$(basename "$binary")
  echo "== $name"
  "$binary" --benchmark_out="$build/$name.json" --benchmark_out_format=json
}

echo "== machine: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"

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
    run_bench "$binary" | tee "$build/$(basename "$binary").txt"
  done < <(find "$build/bench/ui" -maxdepth 2 -type f -executable -name '*_bench' | sort)
  if [ -f "$build/plot_bench.txt" ]; then
    echo "== drawing a 20-coefficient polynomial on a 1920-pixel field (goal: below 5 ms), beside its bare work"
    awk '/_median/ {
           t = $2; u = $3
           ms = (u == "us") ? t / 1000 : (u == "ns") ? t / 1e6 : t
           printf "  %-52s %8.3f ms%s\n", $1, ms, ($1 ~ /DrawPolynomialOnField/ ? (ms < 5 ? "  ok" : "  OVER GOAL") : "")
         }' "$build/plot_bench.txt"
  fi
  if [ -f "$build/skin_switch_bench.txt" ]; then
    echo "== switching the skin, beside a bare window's repaint (goal: within one 60 Hz frame, 16.7 ms)"
    awk '/_median/ {
           t = $2; u = $3
           ms = (u == "us") ? t / 1000 : (u == "ns") ? t / 1e6 : t
           printf "  %-52s %8.3f ms%s\n", $1, ms, ($1 ~ /SwitchSkin/ ? (ms < 16.7 ? "  ok" : "  OVER GOAL") : "")
         }' "$build/skin_switch_bench.txt"
  fi
  if [ -f "$build/bit_flip_bench.txt" ]; then
    echo "== flipping a bit of the bit view, 64 bits in base 2, beside a bare window's repaint (goal: within one 60 Hz frame, 16.7 ms)"
    awk '/_median/ {
           t = $2; u = $3
           ms = (u == "us") ? t / 1000 : (u == "ns") ? t / 1e6 : t
           printf "  %-52s %8.3f ms%s\n", $1, ms, ($1 ~ /FlipBit/ ? (ms < 16.7 ? "  ok" : "  OVER GOAL") : "")
         }' "$build/bit_flip_bench.txt"
  fi
  if [ -f "$build/saved_state_bench.txt" ]; then
    echo "== saving a full state: 50 cells, 1,000 tape lines (goal: below 2 ms), beside its bare work"
    echo "   (the time includes waiting for the disk, which QSaveFile asks to hold the data; the CPU time is the"
    echo "   calling thread's: the file itself is written by the store's own thread)"
    awk 'function ms(t, u) { return (u == "us") ? t / 1000 : (u == "ns") ? t / 1e6 : t }
         /_median/ {
           wall = ms($2, $3); cpu = ms($4, $5)
           printf "  %-52s %8.3f ms, CPU %8.3f ms%s\n", $1, wall, cpu,
                  ($1 ~ /SaveFullState/ ? (wall < 2 ? "  ok" : "  OVER GOAL") : "")
         }' "$build/saved_state_bench.txt"
  fi
fi

if [ -f bench/startup.sh ]; then
  echo "== start-up"
  bash bench/startup.sh "$build"
fi

if [ -x "$build/bench/latency/key_latency" ]; then
  echo "== key latency"
  bash bench/latency/run.sh "$build" 100
fi
