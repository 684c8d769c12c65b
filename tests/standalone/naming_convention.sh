#!/usr/bin/env bash
# Checks every source file of the build against the naming convention in
# .clang-tidy: types and enum values UpperCamelCase; functions, members and
# variables lowerCamelCase; private and protected data members with a
# trailing underscore; constants UpperCamelCase.
#
#   naming_convention.sh <source dir> <build dir>
set -euo pipefail
source_dir=$1
build_dir=$2
tidy=$(command -v clang-tidy || command -v clang-tidy-14 || true)
if [ -z "$tidy" ]; then
  echo "clang-tidy is not installed" >&2
  exit 1
fi
python3 - "$source_dir" "$build_dir" > "$build_dir/naming-files.txt" <<'PY'
import json, os, sys
source, build = (os.path.realpath(p) for p in sys.argv[1:3])
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    # The header test's source is meant not to compile.
    if path.endswith("error_report_includes_a_window_header.cpp"):
        continue
    if path.startswith(source + os.sep) and not path.startswith(build + os.sep):
        print(path)
PY
report=$build_dir/naming-report.txt
xargs -P "$(nproc)" -n 4 "$tidy" -p "$build_dir" --quiet --config-file="$source_dir/.clang-tidy" \
  < "$build_dir/naming-files.txt" > "$report" 2>/dev/null || true
if grep -q "warning:\|error:" "$report"; then
  grep -A2 "warning:\|error:" "$report" | sed "s#$build_dir/include/[^/]*/#$source_dir/#"
  exit 1
fi
echo "$(wc -l < "$build_dir/naming-files.txt") files follow the naming convention"
