#!/usr/bin/env bash
# Installs what building and running need, builds the game and vertiloom-headless into build/
# and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERTILOOM_TESTS=OFF -DVERTILOOM_BENCH=OFF >/dev/null
cmake --build build --target vertiloom vertiloom-headless -j"$(nproc)"
cd build && exec ./vertiloom
