#!/usr/bin/env bash
# Validates a desktop entry or an AppStream metadata file and fails on any
# error or warning (hints and pedantic notes are printed, not counted).
#
#   validate.sh desktop FILE
#   validate.sh appstream FILE
set -uo pipefail
kind=${1:?usage: validate.sh desktop|appstream FILE}
file=${2:?usage: validate.sh desktop|appstream FILE}
[ -f "$file" ] || { echo "no such file: $file" >&2; exit 1; }

case $kind in
  desktop)
    out=$(desktop-file-validate "$file" 2>&1); status=$?
    printf '%s\n' "$out"
    if [ "$status" -ne 0 ] || grep -Eq '(error|warning):' <<<"$out"; then
      echo "FAIL: $file is not a clean desktop entry" >&2
      exit 1
    fi
    ;;
  appstream)
    # Fails on errors and warnings by itself; --no-net keeps it from
    # checking URLs.
    appstreamcli validate --no-net --pedantic --explain "$file"; status=$?
    if [ "$status" -ne 0 ]; then
      echo "FAIL: $file is not valid AppStream metadata" >&2
      exit 1
    fi
    ;;
  *)
    echo "unknown kind: $kind" >&2
    exit 2
    ;;
esac
echo "ok: $file"
