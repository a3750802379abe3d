#!/usr/bin/env bash
# Fills the cache of what the Windows build links and is slow or awkward to build: Qt for
# Windows from Debian's own Qt source, and libxlsxwriter from Debian's own source package
# (its bundled zip and MD5 code, over Debian's MinGW zlib). The cache lives outside the
# clone; nothing but this script fills it.
#
# One run at a time: a second run (another clone's build, a second CI job) waits for the
# first under a lock, then finds what the first built. A part of the cache is keyed by its
# source version and its configure line, so a change of either builds a new one beside the
# old, and a part marked whole is never removed.
#
# Usage: scripts/windows-deps.sh
# Prints two lines: the Qt prefix, then the libxlsxwriter prefix. Progress goes to stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ $# -ne 0 ]; then
  echo "usage: $0" >&2
  exit 2
fi

stage() { printf '== %s\n' "$*" >&2; }
# Parallel jobs of the builds: every core, unless KALVIX_JOBS says otherwise.
jobs=${KALVIX_JOBS:-$(nproc)}

as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo "${as_root[@]}")
fi

scripts/setup.sh --windows >&2

cache=${KALVIX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kalvix}
mkdir -p "$cache"
exec 9>"$cache/deps.lock"
if ! flock -n 9; then
  stage "another build fills $cache; waiting for it"
  flock 9
fi

toolchain=$root/cmake/mingw-w64-x86_64.cmake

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
  "${as_root[@]}" apt-get update -q >&2
}

# Debian's source package $1, unpacked into $2/src; its upstream version must be $3.
fetch_source() {
  local package=$1 work=$2 version=$3
  ensure_deb_src
  (cd "$work" && apt-get source -q --download-only "$package" >/dev/null &&
    dpkg-source -x "${package}"_*.dsc src >/dev/null 2>&1)
  local found
  found=$(cd "$work/src" && dpkg-parsechangelog -S Version)
  case "$found" in
    "$version" | "$version"[-+~]*) ;;
    *)
      echo "Debian's $package is $found, not $version: update the version in $0" >&2
      exit 1
      ;;
  esac
}

# ---------------------------------------------------------------------------------------
# Qt for Windows.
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
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
)
qt_key=$(printf '%s\n' "$qt_version" "${qt_configure[@]}" "$(cat "$toolchain")" |
  sha256sum | cut -c1-12)
qt_prefix="$cache/qt-$qt_version-mingw64-$qt_key"

# Qt's own texts in Russian: Debian's qt6-translations-l10n, the same files on every
# platform, where Qt for Windows looks for them.
add_qt_translations() {
  mkdir -p "$qt_prefix/translations"
  cp /usr/share/qt6/translations/qtbase_ru.qm "$qt_prefix/translations/"
}

build_qt() {
  stage "Qt $qt_version for Windows into $qt_prefix (once; this may take half an hour)"
  local work="$cache/qt-build-$qt_key"
  rm -rf "$work"
  mkdir -p "$work"
  fetch_source qt6-base "$work" "$qt_version"
  mkdir -p "$work/build"
  (cd "$work/build" &&
    ../src/configure -prefix "$qt_prefix" "${qt_configure[@]}" -- "${qt_cmake[@]}" \
      >"$work/configure.log" 2>&1) || {
    tail -n 40 "$work/configure.log" >&2
    exit 1
  }
  cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 || {
    grep -m 20 -B 5 'error' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2
    exit 1
  }
  # Only an unfinished prefix is removed: the lock keeps every other run of this script
  # out, and a finished one is never touched again.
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

# ---------------------------------------------------------------------------------------
# libxlsxwriter for Windows, a static library: its own minizip and MD5 code instead of
# Debian's system minizip and OpenSSL, which have no MinGW packages; zlib is Debian's
# libz-mingw-w64-dev, linked into the program.
xlsx_version=1.1.4
xlsx_configure=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DUSE_SYSTEM_MINIZIP=OFF -DUSE_OPENSSL_MD5=OFF -DUSE_NO_MD5=OFF
  -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF
)
xlsx_key=$(printf '%s\n' "$xlsx_version" "${xlsx_configure[@]}" "$(cat "$toolchain")" |
  sha256sum | cut -c1-12)
xlsx_prefix="$cache/xlsxwriter-$xlsx_version-mingw64-$xlsx_key"

build_xlsxwriter() {
  stage "libxlsxwriter $xlsx_version for Windows into $xlsx_prefix"
  local work="$cache/xlsxwriter-build-$xlsx_key"
  local started=$SECONDS
  rm -rf "$work"
  mkdir -p "$work"
  fetch_source libxlsxwriter "$work" "$xlsx_version"
  cmake -S "$work/src" -B "$work/build" "${xlsx_configure[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$xlsx_prefix" \
    >"$work/configure.log" 2>&1 || {
    tail -n 40 "$work/configure.log" >&2
    exit 1
  }
  cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 || {
    grep -m 20 -B 5 'error' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2
    exit 1
  }
  rm -rf "$xlsx_prefix"
  cmake --install "$work/build" >/dev/null
  # Its licence (and those of the bundled minizip and MD5 code) goes out with the program.
  cp "$work/src/License.txt" "$xlsx_prefix/License.txt"
  touch "$xlsx_prefix/.complete"
  rm -rf "$work"
  stage "libxlsxwriter built in $((SECONDS - started)) s"
}

if [ ! -f "$xlsx_prefix/.complete" ]; then
  build_xlsxwriter
else
  stage "libxlsxwriter $xlsx_version for Windows: $xlsx_prefix (cached)"
fi

echo "$qt_prefix"
echo "$xlsx_prefix"
