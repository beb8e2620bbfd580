#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERTILOOM_TESTS=OFF -DVERTILOOM_BENCH=OFF >/dev/null
cmake --build build --target vertiloom -j"$(nproc)"
cd build && exec ./vertiloom
