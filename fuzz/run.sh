#!/usr/bin/env bash
# Runs the engine fuzz target for a bounded time.
#   fuzz/run.sh <engine_fuzz binary> <seconds>
# The corpus grows in build/fuzz-corpus (seeded with a few hand-made streams
# on the first run); crash inputs land in build/fuzz-crashes/<time>. Exits non-zero
# when the target crashed or broke an invariant.
set -euo pipefail

binary=$(realpath "${1:?usage: fuzz/run.sh <engine_fuzz binary> <seconds>}")
seconds=${2:-60}
cd "$(dirname "$0")/.."
corpus=build/fuzz-corpus
crashes=build/fuzz-crashes/$(date +%Y%m%d-%H%M%S)
mkdir -p "$corpus" "$crashes"

if [ -z "$(ls -A "$corpus")" ]; then
  # plain keys, an operator chain, a radix change and the integer buttons
  printf '\x00\xff5\x00\xff+\x00\xff3\x00\xff*\x00\xff4' >"$corpus/seed-chain"
  printf '\x09\x00\x00\xff1\x00\xff1\x0a\x0e\x0b\x08\x00\xff0\x0e' >"$corpus/seed-radix"
  printf '\x0d\x00\x0d\x05\x0c\x08\x02\xff*\x07\xffF\x07\xffB' >"$corpus/seed-misc"
fi

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$binary" "$corpus" \
    -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -fork="$jobs" -ignore_crashes=0 -artifact_prefix="$crashes/" -print_final_stats=1 \
    >build/fuzz-run.log 2>&1 || status=$?

tail -n 15 build/fuzz-run.log
if [ "$status" -ne 0 ] || ls "$crashes"/crash-* "$crashes"/leak-* "$crashes"/timeout-* >/dev/null 2>&1; then
  echo "engine fuzzing found a failure (exit $status); inputs in $crashes, log in build/fuzz-run.log" >&2
  exit 1
fi
echo "engine fuzzing: no failure in ${seconds} s"
