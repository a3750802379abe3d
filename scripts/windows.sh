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
  # What Kalvix does not use, left out to shorten the build on a CI machine of 2 cores:
  # image formats, Markdown and ODF texts, dialogs and widgets, the HTTP and UDP parts of
  # the network module (its local sockets stay), the compiled-in MIME database.
  -no-feature-jpeg -no-feature-gif -no-feature-ico -no-feature-tuiotouch
  -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter
  -no-feature-mdiarea -no-feature-dockwidget -no-feature-fontdialog -no-feature-colordialog
  -no-feature-undoview
  -no-feature-http -no-feature-udpsocket -no-feature-dnslookup -no-feature-networkdiskcache
  -no-feature-mimetype-database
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

# Qt's own texts in Russian: Debian's qt6-translations-l10n, the same files on every
# platform, where Qt for Windows looks for them.
add_qt_translations() {
  mkdir -p "$qt_prefix/translations"
  cp /usr/share/qt6/translations/qtbase_ru.qm "$qt_prefix/translations/"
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
  add_qt_translations
  # Qt's configuration files name the prefix they were built for, so the cache is installed
  # in place and marked whole only at the end: an interrupted build is built again.
  touch "$qt_prefix/.complete"
  rm -rf "$work"
}

if [ ! -f "$qt_prefix/.complete" ]; then
  build_qt
else
  stage "Qt $qt_version for Windows: $qt_prefix (cached)"
  # A cache filled before the texts were part of it.
  [ -f "$qt_prefix/translations/qtbase_ru.qm" ] || add_qt_translations
fi
if [ "$mode" = --qt ]; then
  echo "$qt_prefix"
  exit 0
fi

# ---------------------------------------------------------------------------------------
# Kalvix for Windows: two builds of one source, the portable one (data beside the program,
# with the tests) and the installer's (data in %APPDATA%\Kalvix).
version=$(sed -n 's/^project(Kalvix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
out=$root/build-windows
testing=OFF
[ "$mode" = --test ] && testing=ON
# Qt's toolchain file finds Qt and hands over to ours, named by this clone's path (not by
# the path of the clone that filled the cache).
cross=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVIX_WERROR=ON
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake"
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
)
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "${cross[@]}" "$@" >"$dir.configure.log" 2>&1 || {
    tail -n 40 "$dir.configure.log" >&2
    exit 1
  }
  cmake --build "$dir" --parallel "$(nproc)"
}
mkdir -p "$out"
# MinGW's runtime DLLs come with their debugging symbols, two thirds of their size.
strip_binaries() {
  find "$1" -type f \( -name '*.dll' -o -name '*.exe' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
}

stage "Kalvix $version for Windows, portable ($out/portable)"
build "$out/portable" -DBUILD_TESTING=$testing -DKALVIX_USER_DATA=OFF

if [ "$mode" = --test ]; then
  stage "tests under Wine (offscreen)"
  QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME= xvfb-run -a \
    ctest --test-dir "$out/portable" --output-on-failure --parallel "$(nproc)" --timeout 300
fi

stage "Kalvix $version for Windows, for the installer ($out/installer)"
build "$out/installer" -DBUILD_TESTING=OFF -DKALVIX_USER_DATA=ON

zip_file=$out/kalvix-$version-win64.zip
stage "portable zip: $zip_file"
rm -rf "$out/stage"
cmake --install "$out/portable" --prefix "$out/stage/portable/Kalvix" >/dev/null
strip_binaries "$out/stage/portable"
rm -f "$zip_file"
(cd "$out/stage/portable" && zip -q -r -X "$zip_file" Kalvix)

setup_file=$out/kalvix-$version-setup.exe
stage "installer: $setup_file"
program=$out/stage/installer
cmake --install "$out/installer" --prefix "$program" >/dev/null
strip_binaries "$program"
# What the installer puts where, and what the uninstaller takes away again: exactly these
# files and, once empty, their folders.
(
  cd "$program"
  find . -type d | sort | while read -r dir; do
    win=${dir#.}
    printf 'SetOutPath "$INSTDIR%s"\n' "${win//\//\\}"
    find "$dir" -maxdepth 1 -type f | sort | while read -r file; do
      printf 'File "%s"\n' "$program/${file#./}"
    done
  done >"$out/install-files.nsh"
  find . -type f | sort | while read -r file; do
    win=${file#./}
    printf 'Delete "$INSTDIR\\%s"\n' "${win//\//\\}"
  done >"$out/uninstall-files.nsh"
  find . -mindepth 1 -type d | sort -r | while read -r dir; do
    win=${dir#./}
    printf 'RMDir "$INSTDIR\\%s"\n' "${win//\//\\}"
  done >>"$out/uninstall-files.nsh"
)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DOUTFILE="$setup_file" \
  -DICON="$out/installer/desktop/kalvix.ico" -DFILES="$out/install-files.nsh" \
  -DUNFILES="$out/uninstall-files.nsh" desktop/windows/kalvix.nsi >"$out/makensis.log" || {
  cat "$out/makensis.log" >&2
  exit 1
}

if [ "$mode" = --test ]; then
  stage "installer under Wine: silent install, start, close, silent uninstall"
  scripts/windows-install-check.sh "$setup_file"
fi

echo "$setup_file"
echo "$zip_file"
