#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh [build-dir] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --test
build=${1:-build}
shift || true
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVIX_WERROR=ON "$@"
cmake --build "$build" --parallel
. scripts/runtime-dir.sh
QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME= \
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
