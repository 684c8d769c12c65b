#!/usr/bin/env bash
# Fails when a built file holds a path of the checkout or of the build tree,
# as 8-bit or as UTF-16 text (a Qt string literal).
#
#   no_checkout_path.sh FILE PATH...
set -euo pipefail
file=${1:?usage: no_checkout_path.sh FILE PATH...}
shift
[ -f "$file" ] || { echo "FAIL: no such file: $file" >&2; exit 1; }
found=0
for path in "$@"; do
  for encoding in S l; do
    if hits=$(strings -a -e "$encoding" "$file" | grep -F -- "$path"); then
      echo "FAIL: $file holds $path:" >&2
      head -5 <<<"$hits" >&2
      found=1
    fi
  done
done
[ "$found" -eq 0 ] || exit 1
echo "ok: $file holds none of: $*"
