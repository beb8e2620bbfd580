#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and UBSan and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-test-deps.sh
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DVERTILOOM_SANITIZE=ON -DVERTILOOM_BENCH=OFF >/dev/null
cmake --build build-tests -j"$(nproc)"
cd build-tests
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --output-on-failure -j"$(nproc)" "$@"
