#!/usr/bin/env bash
# Runs unusable_medium_test on real media that refuse the saved state: a
# tmpfs of 128 KiB, and two tmpfs mounted read-only (one empty, one holding a
# damaged state file), in a mount namespace of the test's own so that
# nothing outside sees them. Needs the right to mount (root, or a user
# namespace); without it the test is skipped.
#
#   unusable_media.sh <unusable_medium_test>
set -euo pipefail
test_binary=$1
skip=77
if ! unshare --mount --map-root-user true 2>/dev/null && ! unshare --mount true 2>/dev/null; then
  echo "no mount namespace here: skipped"
  exit $skip
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/full" "$work/read-only" "$work/read-only-damaged" "$work/home"

flags=(--mount)
[ "$(id -u)" = 0 ] || flags+=(--map-root-user)
unshare "${flags[@]}" bash -euo pipefail -c '
  work=$1 test_binary=$2
  mount -t tmpfs -o size=128k tmpfs "$work/full"
  mount -t tmpfs -o size=64k tmpfs "$work/read-only"
  mount -t tmpfs -o size=64k tmpfs "$work/read-only-damaged"
  mkdir "$work/read-only-damaged/velkor-calc"
  printf "junk\n" > "$work/read-only-damaged/velkor-calc/state.txt"
  mount -o remount,ro "$work/read-only"
  mount -o remount,ro "$work/read-only-damaged"
  HOME=$work/home XDG_STATE_HOME=$work/home/state XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config \
  VELKOR_FULL_MEDIUM=$work/full VELKOR_READ_ONLY_MEDIUM=$work/read-only \
  VELKOR_READ_ONLY_DAMAGED_MEDIUM=$work/read-only-damaged \
    "$test_binary"
' unusable-media "$work" "$test_binary"
