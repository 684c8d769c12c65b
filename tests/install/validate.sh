#!/usr/bin/env bash
# Validates a desktop entry or an AppStream metadata file and fails on any
# error or warning (hints and pedantic notes are printed, not counted). Ends
# with 77, the tests' "skipped", when the validator is not installed.
#
#   validate.sh desktop FILE
#   validate.sh appstream FILE
set -uo pipefail
kind=${1:?usage: validate.sh desktop|appstream FILE}
file=${2:?usage: validate.sh desktop|appstream FILE}
[ -f "$file" ] || { echo "no such file: $file" >&2; exit 1; }

# needs TOOL PACKAGE: skips the check when TOOL is not installed.
needs() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "SKIPPED: $1 is not installed (Debian package $2); $file is not validated"
    exit 77
  fi
}

case $kind in
  desktop)
    needs desktop-file-validate desktop-file-utils
    out=$(desktop-file-validate "$file" 2>&1); status=$?
    printf '%s\n' "$out"
    if [ "$status" -ne 0 ] || grep -Eq '(error|warning):' <<<"$out"; then
      echo "FAIL: $file is not a clean desktop entry" >&2
      exit 1
    fi
    ;;
  appstream)
    needs appstreamcli appstream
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
