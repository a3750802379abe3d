#!/usr/bin/env bash
# Builds the Debian package of Kalvix: the program installed under /usr, keeping its data in
# the user's data folder (KALVIX_USER_DATA), with Debian's hardening flags. Prints the path
# of the .deb. Usage: scripts/package.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --package
build=${1:-build-deb}
# The compiler flags of a build tree are fixed when it is first configured.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DKALVIX_BENCH=OFF -DKALVIX_USER_DATA=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" --parallel
rm -f "$build"/package/kalvix_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/kalvix_*.deb)
echo "$deb"
