#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game
# (for example --headless --frames 600, or --now "12/24/2026 20:00:00").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/apps/slots "$@"
