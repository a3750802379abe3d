#!/usr/bin/env bash
# Builds Kalvix for Windows x86-64 on Debian 12: Qt for Windows from Debian's own Qt source
# (once, into a cache outside the clone), then the program, its NSIS installer and a
# portable zip.
#
# Usage: scripts/windows.sh           build the installer and the zip, print both paths
#        scripts/windows.sh --qt      only fill the Qt cache
#        scripts/windows.sh --test    also run the tests and the installer under Wine
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=${1:-}
case "$mode" in
  "" | --qt | --test) ;;
  *)
    echo "usage: $0 [--qt | --test]" >&2
    exit 2
    ;;
esac

stage() { printf '== %s\n' "$*"; }

as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo "${as_root[@]}")
fi

stage "packages"
scripts/setup.sh --windows

# ---------------------------------------------------------------------------------------
# Qt for Windows. The cache is keyed by the source version and the configure line, so a
# change of either builds a new one beside the old; nothing but this script fills it.
qt_version=6.4.2
qt_configure=(
  -release -opensource -confirm-license
  -xplatform win32-g++ -qt-host-path /usr
  -nomake examples -nomake tests
  -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite
  -no-feature-sql -no-opengl -no-feature-vulkan -no-dbus -no-icu
  -no-feature-concurrent -no-feature-xml -no-feature-ssl -no-openssl
)
qt_cmake=(
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
)
qt_key=$(printf '%s\n' "$qt_version" "${qt_configure[@]}" "$(cat cmake/mingw-w64-x86_64.cmake)" |
  sha256sum | cut -c1-12)
cache=${KALVIX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalvix}
qt_prefix="$cache/qt-$qt_version-mingw64-$qt_key"

# apt-get source needs a deb-src entry for the archive and suites the machine installs
# from; one is written beside the deb entries when none exists.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local src=/etc/apt/sources.list.d/kalvix-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${as_root[@]}" tee "$src" >/dev/null
  else
    grep -hE '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${as_root[@]}" tee /etc/apt/sources.list.d/kalvix-deb-src.list >/dev/null
  fi
  "${as_root[@]}" apt-get update -q
}

build_qt() {
  stage "Qt $qt_version for Windows into $qt_prefix (once; this may take half an hour)"
  ensure_deb_src
  local work="$cache/qt-build-$qt_key"
  rm -rf "$work"
  mkdir -p "$work"
  (cd "$work" && apt-get source -q --download-only qt6-base >/dev/null &&
    dpkg-source -x qt6-base_*.dsc src >/dev/null)
  mkdir -p "$work/build"
  (cd "$work/build" &&
    ../src/configure -prefix "$qt_prefix" "${qt_configure[@]}" -- "${qt_cmake[@]}" \
      >"$work/configure.log" 2>&1) || {
    tail -n 40 "$work/configure.log" >&2
    exit 1
  }
  cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 || {
    grep -m 20 -B 5 'error' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2
    exit 1
  }
  rm -rf "$qt_prefix"
  cmake --install "$work/build" >/dev/null
  # Qt's configuration files name the prefix they were built for, so the cache is installed
  # in place and marked whole only at the end: an interrupted build is built again.
  touch "$qt_prefix/.complete"
  rm -rf "$work"
}

if [ ! -f "$qt_prefix/.complete" ]; then
  build_qt
else
  stage "Qt $qt_version for Windows: $qt_prefix (cached)"
fi
if [ "$mode" = --qt ]; then
  echo "$qt_prefix"
  exit 0
fi
