#!/usr/bin/env bash
# Installs what building and running the calculator needs (no test tools),
# builds the program alone and starts it with the skins of assets/skins/.
# Arguments go to the program (--skin dark, or Qt's own options, e.g.
# -style fusion).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build/run -j"$(nproc)" --target velkor-calc
# A skin in the working directory still comes first.
VELKOR_SKIN_DIR=$PWD/assets/skins exec build/run/app/velkor-calc "$@"
