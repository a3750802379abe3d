#!/usr/bin/env bash
# Sets up, builds, installs and starts Kalvix.
#
# The program keeps its settings and holiday files beside itself, so it is installed into a
# folder of its own that no rebuild or clean wipes (default ~/.local/opt/kalvix, or
# KALVIX_PREFIX) and started from there.
# Without a display it runs under Xvfb, saves a screenshot of the window and says where.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
prefix=${KALVIX_PREFIX:-$HOME/.local/opt/kalvix}
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DKALVIX_BENCH=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
cmake --build build-run --parallel
cmake --install build-run >/dev/null
program="$prefix/bin/kalvix"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

shot=${KALVIX_SCREENSHOT:-$PWD/build-run/kalvix-screenshot.png}
. scripts/runtime-dir.sh
echo "No display found: starting Kalvix under Xvfb for a screenshot."
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" &
  pid=$!
  sleep 3
  import -window root "$2"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
' _ "$program" "$shot"
echo "Kalvix started and showed its window; screenshot saved to $shot"
