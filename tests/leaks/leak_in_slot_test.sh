#!/usr/bin/env bash
# The leak check checks: with tests/lsan.supp in force, LeakSanitizer reports
# a block and a picture leaked in a slot run by Qt's event loop, and reports
# nothing for the same program when the slot leaks nothing.
#
#   leak_in_slot_test.sh PROGRAM SUPPRESSIONS
set -uo pipefail
prog=${1:?usage: leak_in_slot_test.sh PROGRAM SUPPRESSIONS}
supp=${2:?usage: leak_in_slot_test.sh PROGRAM SUPPRESSIONS}
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$supp:print_suppressions=0
failures=0

out=$("$prog" 2>&1)
status=$?
for expected in 'Direct leak of 400 byte' 'Direct leak of [0-9]* byte.* allocated from:' 'in .*LeakInSlot'; do
  grep -q "$expected" <<<"$out" || { echo "FAIL: the leaking run's report lacks: $expected" >&2; failures=1; }
done
[ "$status" -ne 0 ] || { echo "FAIL: the leaking run ended with 0" >&2; failures=1; }
# The picture: a QImage object allocated in the slot.
[ "$(grep -c 'LeakInSlot' <<<"$out")" -ge 2 ] || { echo "FAIL: the leaked picture is not reported" >&2; failures=1; }

clean=$("$prog" --clean 2>&1)
clean_status=$?
if [ "$clean_status" -ne 0 ] || grep -q 'LeakSanitizer' <<<"$clean"; then
  echo "FAIL: the clean run reports (exit $clean_status):" >&2
  echo "$clean" >&2
  failures=1
fi

if [ "$failures" -ne 0 ]; then
  echo "the leaking run's output:" >&2
  echo "$out" >&2
  exit 1
fi
echo "ok: the slot's leaks are reported, the clean run reports nothing"
