#!/usr/bin/env bash
# Tries the Windows installer under Wine as a clerk's machine would see it, in a Wine prefix
# of its own made afresh: a silent install, the program started (its main window must be up
# within 10 s), closed as its close button does, a start of the uninstaller, and what is
# left. Usage: scripts/windows-install-check.sh build-windows/kalvix-<version>-setup.exe
set -euo pipefail
setup=$(realpath "${1:?usage: $0 <setup.exe>}")
out=$(dirname "$setup")

export WINEPREFIX=$out/wine-install-check
export WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml=
rm -rf "$WINEPREFIX"
fail() {
  echo "installer check: $*" >&2
  exit 1
}

run() {
  trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
  wineboot -i >/dev/null 2>&1
  wineserver -w

  local drive=$WINEPREFIX/drive_c
  local program="$drive/Program Files/Kalvix"
  local menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Kalvix.lnk"
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalvix'

  wine "$setup" /S
  wineserver -w
  [ -f "$program/kalvix.exe" ] || fail "no kalvix.exe in Program Files\\Kalvix"
  [ -f "$program/uninstall.exe" ] || fail "no uninstaller"
  [ -f "$menu" ] || fail "no Start-menu entry"
  wine reg query "$key" /v UninstallString >/dev/null 2>&1 || fail "no entry in Apps and features"
  echo "installed: $(find "$program" -type f | wc -l) files in Program Files\\Kalvix"

  local started=$SECONDS
  # Never on the author's day, whose greeting box would hold the close (the tests' day,
  # KALVIX_TEST_TODAY in testing/CMakeLists.txt).
  KALVIX_TODAY=2026-12-18 wine "C:\\Program Files\\Kalvix\\kalvix.exe" &
  local pid=$!
  local shown=
  while [ $((SECONDS - started)) -lt 10 ]; do
    if xwininfo -root -tree 2>/dev/null | grep -v '"Default IME"' | grep -q '("kalvix.exe"'; then
      shown=$((SECONDS - started))
      break
    fi
    sleep 0.5
  done
  [ -n "$shown" ] || fail "the main window did not show within 10 s"
  echo "main window shown after ${shown} s"
  sleep 2
  # A close request as the window's close button sends it (WM_CLOSE), not a kill.
  wine taskkill /IM kalvix.exe >/dev/null 2>&1 || true
  local waited=0
  while kill -0 "$pid" 2>/dev/null; do
    [ $waited -lt 20 ] || fail "the program did not end after its close"
    sleep 0.5
    waited=$((waited + 1))
  done
  wait "$pid" || true

  local data
  data=$(find "$drive/users" -path '*/AppData/Roaming/Kalvix' -type d | head -n 1)
  [ -n "$data" ] && [ -f "$data/Kalvix.ini" ] || fail "no Kalvix.ini in %APPDATA%\\Kalvix after the close"
  echo "settings written: ${data#"$drive/"}/Kalvix.ini"

  wine "C:\\Program Files\\Kalvix\\uninstall.exe" /S
  wineserver -w
  [ ! -e "$program" ] || fail "left in Program Files\\Kalvix: $(find "$program" | tr '\n' ' ')"
  [ ! -e "$menu" ] || fail "the Start-menu entry is left"
  ! wine reg query "$key" >/dev/null 2>&1 || fail "the entry in Apps and features is left"
  [ -f "$data/Kalvix.ini" ] || fail "the uninstaller took the user's data"
  echo "uninstalled: nothing left in Program Files, the user's %APPDATA%\\Kalvix kept"
}

# One X server for the whole check: Wine keeps its windows on the display it started with.
if [ -z "${KALVIX_INSTALL_CHECK_DISPLAY:-}" ]; then
  KALVIX_INSTALL_CHECK_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
run
