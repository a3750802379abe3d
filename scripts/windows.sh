#!/usr/bin/env bash
# Builds Kalvix for Windows x86-64 on Debian 12: the program once, then from that one build
# its NSIS installer and a portable zip. What it links (Qt and libxlsxwriter for Windows)
# comes from the cache that scripts/windows-deps.sh fills, built there on first use.
#
# Usage: scripts/windows.sh           build the installer and the zip, print both paths
#        scripts/windows.sh --test    also run the tests and the installer under Wine
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=${1:-}
case "$mode" in
  "" | --test) ;;
  *)
    echo "usage: $0 [--test]" >&2
    exit 2
    ;;
esac

stage() { printf '== %s\n' "$*"; }
# Parallel jobs of the builds and the tests: every core, unless KALVIX_JOBS says otherwise.
jobs=${KALVIX_JOBS:-$(nproc)}

mapfile -t prefixes < <(scripts/windows-deps.sh)
[ ${#prefixes[@]} -eq 2 ] || exit 1
qt_prefix=${prefixes[0]}
xlsx_prefix=${prefixes[1]}

version=$(sed -n 's/^project(Kalvix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
out=$root/build-windows
build=$out/program
testing=OFF
[ "$mode" = --test ] && testing=ON

# One build for both packages: where the data live is decided when the program runs (the
# zip's marker file beside kalvix.exe keeps them there). Qt's toolchain file finds Qt and
# hands over to ours, named by this clone's path (not by the path of the clone that filled
# the cache).
stage "Kalvix $version for Windows ($build)"
mkdir -p "$out"
started=$SECONDS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVIX_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DKALVIX_XLSXWRITER_ROOT="$xlsx_prefix" -DKALVIX_USER_DATA=ON -DBUILD_TESTING=$testing \
  >"$build.configure.log" 2>&1 || {
  tail -n 40 "$build.configure.log" >&2
  exit 1
}
cmake --build "$build" --parallel "$jobs"
stage "built in $((SECONDS - started)) s"

if [ "$mode" = --test ]; then
  stage "tests under Wine (offscreen)"
  QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME= xvfb-run -a \
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300
fi

# The installed program, stripped: MinGW's runtime DLLs come with their debugging symbols,
# two thirds of their size.
program=$out/stage/program
rm -rf "$out/stage"
cmake --install "$build" --prefix "$program" >/dev/null
find "$program" -type f \( -name '*.dll' -o -name '*.exe' \) \
  -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

zip_file=$out/kalvix-$version-win64.zip
stage "portable zip: $zip_file"
mkdir -p "$out/stage/portable"
cp -a "$program" "$out/stage/portable/Kalvix"
# The marker that makes this copy portable: its data beside kalvix.exe, whatever the
# computer's per-user choice. Only the zip carries it; the installer never installs it.
# A note for whoever opens it, in UTF-8 with a byte order mark as every Windows editor reads.
{
  printf '\xEF\xBB\xBF'
  printf '%s\r\n' \
    "Переносная копия Kalvix: настройки и файлы праздников хранятся в этой папке, рядом с kalvix.exe." \
    "Без этого файла программа хранит их в папке пользователя (%APPDATA%\\Kalvix)."
} >"$out/stage/portable/Kalvix/Kalvix.portable"
rm -f "$zip_file"
(cd "$out/stage/portable" && zip -q -r -X "$zip_file" Kalvix)

setup_file=$out/kalvix-$version-setup.exe
stage "installer: $setup_file"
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
  -DICON="$build/desktop/kalvix.ico" -DFILES="$out/install-files.nsh" \
  -DUNFILES="$out/uninstall-files.nsh" desktop/windows/kalvix.nsi >"$out/makensis.log" || {
  cat "$out/makensis.log" >&2
  exit 1
}

if [ "$mode" = --test ]; then
  stage "the installer and the zip under Wine"
  scripts/windows-install-check.sh "$setup_file" "$zip_file"
fi

echo "$setup_file"
echo "$zip_file"
