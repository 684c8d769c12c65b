#!/usr/bin/env bash
# Runs a fuzz target for a bounded time.
#   fuzz/run.sh <engine_fuzz or bitmap_fuzz binary> <seconds>
# The corpus grows in build/fuzz-corpus (the engine's) or
# build/fuzz-corpus-bitmap (the skin decoder's), seeded on the first run:
# the engine's with a few hand-made streams, the decoder's with bitmaps of
# the skins in assets/skins/. Crash inputs land in build/fuzz-crashes/<time>. Exits
# non-zero when the target crashed or broke an invariant.
set -euo pipefail

binary=$(realpath "${1:?usage: fuzz/run.sh <fuzz target binary> <seconds>}")
seconds=${2:-60}
target=$(basename "$binary")
cd "$(dirname "$0")/.."
case "$target" in
  bitmap_fuzz) corpus=build/fuzz-corpus-bitmap; what="skin decoder"; max_len=16384 ;;
  *) corpus=build/fuzz-corpus; what="engine"; max_len=4096 ;;
esac
crashes=build/fuzz-crashes/$(date +%Y%m%d-%H%M%S)-$target
log=build/fuzz-run-$target.log
mkdir -p "$corpus" "$crashes"

if [ -z "$(ls -A "$corpus")" ]; then
  if [ "$target" = bitmap_fuzz ]; then
    for file in assets/skins/classic/but/B7a.bmp assets/skins/classic/but/L2b.bmp assets/skins/classic/cif/5_1.bmp assets/skins/classic/cif/tch_1.bmp assets/skins/classic/cif/+_1.bmp assets/skins/contrast/cif/BwMod_1.bmp; do
      [ -f "$file" ] && cp "$file" "$corpus/seed-$(basename "$file")"
    done
    # an 8-bit run-length bitmap of 4 x 2: two runs, an end of line, an end of bitmap
    printf 'BM\x52\x00\x00\x00\x00\x00\x00\x00\x3e\x00\x00\x00\x28\x00\x00\x00\x04\x00\x00\x00\x02\x00\x00\x00\x01\x00\x08\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x10\x20\x30\x00\xf0\xe0\xd0\x00\x04\x01\x00\x00\x02\x00\x02\x01\x00\x01' >"$corpus/seed-rle8"
  else
    # plain keys, an operator chain, a radix change and the integer buttons
    printf '\x00\xff5\x00\xff+\x00\xff3\x00\xff*\x00\xff4' >"$corpus/seed-chain"
    printf '\x09\x00\x00\xff1\x00\xff1\x0a\x0e\x0b\x08\x00\xff0\x0e' >"$corpus/seed-radix"
    printf '\x0d\x00\x0d\x05\x0c\x08\x02\xff*\x07\xffF\x07\xffB' >"$corpus/seed-misc"
  fi
fi

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$binary" "$corpus" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -fork="$jobs" -ignore_crashes=0 -artifact_prefix="$crashes/" -print_final_stats=1 \
    >"$log" 2>&1 || status=$?

tail -n 15 "$log"
if [ "$status" -ne 0 ] || ls "$crashes"/crash-* "$crashes"/leak-* "$crashes"/timeout-* >/dev/null 2>&1; then
  echo "$what fuzzing found a failure (exit $status); inputs in $crashes, log in $log" >&2
  exit 1
fi
rmdir "$crashes" 2>/dev/null || true
echo "$what fuzzing: no failure in ${seconds} s"
