#!/usr/bin/env bash
# Builds the benchmarks optimised and runs each one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-test-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVERTILOOM_TESTS=OFF -DVERTILOOM_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)"
cd build-bench
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for b in bench_*; do [ -x "$b" ] && ./"$b" "$@"; done
