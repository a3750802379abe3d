#!/usr/bin/env bash
# Shows the built Windows program under Wine as it looks on a clerk's screen and keeps a
# picture of each page: the installed program's folder of a build (its qt.conf, so Windows'
# own font engine), in a Wine prefix of its own with Tahoma registered as a Windows
# installation has it (the files in C:\Windows\Fonts and their entries in the registry), at
# the screen scales asked for, each as Windows sets it (the screen's DPI, LogPixels).
#
# Usage: scripts/windows-look.sh <program folder> <output folder> [percent...]
#   e.g. scripts/windows-look.sh build-windows/stage/program build-windows/look 100 150
# Writes <output folder>/<percent>-<page>.png for the five pages of the main window.
# KALVIX_LOOK_QPA, when set, is handed to the program as QT_QPA_PLATFORM (for example
# "windows:fontengine=freetype", as the tests draw), and KALVIX_LOOK_TAG is put into the
# pictures' names after the percentage.
set -euo pipefail
usage="usage: $0 <program folder> <output folder> [percent...]"
program=$(realpath "${1:?$usage}")
shots=$(realpath -m "${2:?$usage}")
shift 2
[ $# -gt 0 ] || set -- 100 150
[ -f "$program/kalvix.exe" ] || {
  echo "$0: no kalvix.exe in $program" >&2
  exit 1
}

if [ -z "${KALVIX_LOOK_DISPLAY:-}" ]; then
  KALVIX_LOOK_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$program" "$shots" "$@"
fi

export WINEPREFIX=$shots/wine-prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=mscoree,mshtml=
mkdir -p "$shots"
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

if [ ! -f "$WINEPREFIX/.kalvix-look" ]; then
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  # A stock Wine prefix has neither: it answers a request for Tahoma with a substitute,
  # which is not what a clerk's Windows draws.
  fonts=$WINEPREFIX/drive_c/windows/Fonts
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$fonts/"
  key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
  wine reg add "$key" /v 'Tahoma (TrueType)' /t REG_SZ /d tahoma.ttf /f >/dev/null 2>&1
  wine reg add "$key" /v 'Tahoma Bold (TrueType)' /t REG_SZ /d tahomabd.ttf /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.kalvix-look"
fi

if [ -n "${KALVIX_LOOK_QPA:-}" ]; then
  export WINEQT_QPA_PLATFORM=$KALVIX_LOOK_QPA
fi
tag=${KALVIX_LOOK_TAG:-}
program_win="Z:${program//\//\\}\\kalvix.exe"
for percent in "$@"; do
  dpi=$((96 * percent / 100))
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
  # Never on the author's day, whose greeting box would stand over the window.
  KALVIX_TODAY=2026-12-18 wine "$program_win" &
  pid=$!
  window=
  for _ in $(seq 1 40); do
    window=$(xdotool search --name '^Работа с датами' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || {
    echo "$0: the main window did not show at $percent %" >&2
    exit 1
  }
  sleep 3
  xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
  for page in 1 2 3 4 5; do
    # Ctrl+Tab walks the tabs; the first picture is the page the window opens on.
    if [ "$page" -gt 1 ]; then
      xdotool key ctrl+Tab
      sleep 1.5
    fi
    import -window root "$shots/$percent$tag-$page.png"
  done
  wine taskkill /IM kalvix.exe >/dev/null 2>&1 || true
  wait "$pid" || true
  echo "$percent % (LogPixels $dpi): $shots/$percent$tag-*.png"
done
