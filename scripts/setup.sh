#!/usr/bin/env bash
# Installs the Debian 12 packages that Kalvix needs. Only what is missing is installed;
# sudo is used only when not already root.
#
# Usage: scripts/setup.sh         what building and running need
#        scripts/setup.sh --test  that, and what the tests, sanitizers, fuzzing,
#                                 formatting and the package's checks add
#        scripts/setup.sh --package  that, and what building the Debian package adds
#        scripts/setup.sh --windows  that, and what the Windows cross build, its tests
#                                    under Wine and its installer add
set -euo pipefail

# Building and running, and a headless start under Xvfb with a screenshot; the icons are
# rendered from their SVG at build time; Qt's own texts in Russian; the production report
# saved as .xlsx (libxlsxwriter, whose pkg-config file also links zlib, which its -dev
# package does not bring).
run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev librsvg2-bin qt6-translations-l10n
  libxlsxwriter-dev zlib1g-dev
  xvfb xauth imagemagick
  fonts-dejavu-core
)

# Tests (GoogleTest, Google Benchmark, pdftotext for reading back the protocol's PDF,
# openpyxl for reading back the report's .xlsx file), the sanitizer and fuzzing builds
# (clang-14 and its runtime), the formatting check, and the desktop files' and the Debian
# package's checks (CPack's dependency search needs file), and an SSH server and sshfs for
# the test of clerks on network mounts of one folder.
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev clang-format
  poppler-utils python3-openpyxl
  desktop-file-utils appstream lintian file
  openssh-server openssh-client sshfs
)

# The Debian package: CPack's dependency search needs file.
package_packages=(file)

# The Windows build: MinGW-w64 with POSIX threads (Qt needs std::thread), Debian's own Qt
# and libxlsxwriter sources (fetched with apt-get source, hence dpkg-dev and a deb-src
# entry) and its MinGW zlib, which libxlsxwriter's files are compressed with, Wine to run
# the tests and the installer (with its fonts: Tahoma, the dialog font of Windows), NSIS
# to make it, zip for the portable archive (and unzip to try it), the tools that render
# the program's icon and run a window under Xvfb (and look for it there), and Qt's Russian
# texts, which are the same files for Windows.
windows_packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev libz-mingw-w64-dev
  wine wine64 fonts-wine nsis zip unzip xvfb xauth x11-utils librsvg2-bin imagemagick
  googletest qt6-translations-l10n
)

packages=("${run_packages[@]}")
case "${1:-}" in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  --package) packages+=("${package_packages[@]}") ;;
  --windows) packages+=("${windows_packages[@]}") ;;
  *)
    echo "usage: $0 [--test | --package | --windows]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

# sudo resets the environment, so the front end is passed through env, not exported: a
# package that asks a question must take its default, never wait for an answer.
as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo "${as_root[@]}")
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
