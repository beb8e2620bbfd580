#!/usr/bin/env bash
# Installs what building and running Vertiloom need, and what its tests and benchmarks add:
# Google Test and Mock, Google Benchmark, the Tiled map editor (the export is opened in it), and
# Xvfb, the X server without a screen that the window benchmark opens the game's window on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh libgtest-dev libgmock-dev libbenchmark-dev tiled xvfb
