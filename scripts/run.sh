#!/usr/bin/env bash
# Builds the calculator and starts it from the directory that holds its skin.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)" --target velkor-calc
cd assets
exec ../build/release/app/velkor-calc
