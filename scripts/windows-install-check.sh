#!/usr/bin/env bash
# Tries the Windows packages of one build under Wine as a clerk's machine would see them, in
# a Wine prefix of its own made afresh:
# - the installer: a silent install; the program started (its main window must be up within
#   10 s); while it runs, a silent install and a silent uninstall must refuse (exit code 32)
#   and change nothing; the program closed as its close button does, its settings in the
#   user's %APPDATA%\Kalvix; started again and killed outright, leaving its lock in the
#   user's %LOCALAPPDATA%\Kalvix and no file in the root of the profile; a silent uninstall,
#   after which no program file and no lock are left, and the user's data are (the holiday
#   files and settings, the choice of the data folder, a recovered protocol);
# - the portable zip: unpacked, started and closed, its settings beside kalvix.exe and the
#   user's %APPDATA%\Kalvix untouched, the user's choice of a data folder not followed.
# Usage: scripts/windows-install-check.sh build-windows/kalvix-<version>-setup.exe \
#          build-windows/kalvix-<version>-win64.zip
set -euo pipefail
usage="usage: $0 <setup.exe> <win64.zip>"
setup=$(realpath "${1:?$usage}")
zip=$(realpath "${2:?$usage}")
out=$(dirname "$setup")

export WINEPREFIX=$out/wine-install-check
export WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml=
fail() {
  echo "installer check: $*" >&2
  exit 1
}

drive=$WINEPREFIX/drive_c
program="$drive/Program Files/Kalvix"
program_win='C:\Program Files\Kalvix'
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalvix'
# The exit code of an install or uninstall refused over a running copy.
refused=32

# Starts the Windows program $1 and waits for its main window; the pid of Wine's process
# is left in $started_pid.
start_program() {
  local started=$SECONDS
  # Never on the author's day, whose greeting box would hold the close (the tests' day,
  # KALVIX_TEST_TODAY in testing/CMakeLists.txt).
  KALVIX_TODAY=2026-12-18 wine "$1" &
  started_pid=$!
  local shown=
  while [ $((SECONDS - started)) -lt 10 ]; do
    if xwininfo -root -tree 2>/dev/null | grep -v '"Default IME"' | grep -q '("kalvix.exe"'; then
      shown=$((SECONDS - started))
      break
    fi
    sleep 0.5
  done
  [ -n "$shown" ] || fail "the main window of $1 did not show within 10 s"
  echo "main window of $1 shown after ${shown} s"
  sleep 2
}

# A close request as the window's close button sends it (WM_CLOSE), not a kill.
close_program() {
  wine taskkill /IM kalvix.exe >/dev/null 2>&1 || true
  local waited=0
  while kill -0 "$started_pid" 2>/dev/null; do
    [ $waited -lt 20 ] || fail "the program did not end after its close"
    sleep 0.5
    waited=$((waited + 1))
  done
  wait "$started_pid" || true
}

# Every file below $1 with its checksum, to tell whether anything changed.
fingerprint() {
  (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
}

# Runs a Windows command line as it stands (Wine would quote an argument with spaces, and
# an NSIS uninstaller takes "_?=" only unquoted) and gives its exit code.
run_command_line() {
  printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$drive/kalvix-check.bat"
  local status=0
  wine cmd /c 'C:\kalvix-check.bat' || status=$?
  rm -f "$drive/kalvix-check.bat"
  return $status
}

check_installer() {
  local status=0
  wine "$setup" /S || status=$?
  wineserver -w
  [ $status -eq 0 ] || fail "the silent install ended with $status"
  [ -f "$program/kalvix.exe" ] || fail "no kalvix.exe in Program Files\\Kalvix"
  [ -f "$program/uninstall.exe" ] || fail "no uninstaller"
  [ ! -e "$program/Kalvix.portable" ] || fail "the installer installed the portable marker"
  local menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Kalvix.lnk"
  [ -f "$menu" ] || fail "no Start-menu entry"
  wine reg query "$key" /v UninstallString >/dev/null 2>&1 || fail "no entry in Apps and features"
  local quiet
  quiet=$(wine reg query "$key" /v QuietUninstallString 2>/dev/null | tr -d '\r' |
    sed -n 's/.*REG_SZ *//p')
  echo "installed: $(find "$program" -type f | wc -l) files in Program Files\\Kalvix"

  start_program "$program_win\\kalvix.exe"
  local before
  before=$(fingerprint "$program")
  # Wine returns when the program it started ends (wineserver -w would wait for Kalvix too).
  status=0
  wine "$setup" /S || status=$?
  [ $status -eq $refused ] || fail "a silent install over the running program ended with $status"
  [ "$(fingerprint "$program")" = "$before" ] || fail "a refused install changed Program Files\\Kalvix"
  # As a deployment tool runs it: the registered quiet form, which runs in place and waits.
  status=0
  run_command_line "$quiet" || status=$?
  [ $status -eq $refused ] || fail "a silent uninstall of the running program ended with $status"
  [ "$(fingerprint "$program")" = "$before" ] || fail "a refused uninstall changed Program Files\\Kalvix"
  wine reg query "$key" >/dev/null 2>&1 || fail "a refused uninstall removed the entry in Apps and features"
  [ -f "$menu" ] || fail "a refused uninstall removed the Start-menu entry"
  echo "over the running program: install and uninstall refused ($refused), nothing changed"
  close_program

  local data
  data=$(find "$drive/users" -path '*/AppData/Roaming/Kalvix' -type d | head -n 1)
  [ -n "$data" ] && [ -f "$data/Kalvix.ini" ] || fail "no Kalvix.ini in %APPDATA%\\Kalvix after the close"
  echo "settings written: ${data#"$drive/"}/Kalvix.ini"

  # A run killed outright (as by the task manager's "End task" on a hung window) cannot
  # take its lock away: it must lie in the program's own folder, not among the user's.
  local profile=${data%/AppData/Roaming/Kalvix}
  local local_data=$profile/AppData/Local/Kalvix
  local root_before
  root_before=$(find "$profile" -mindepth 1 -maxdepth 1 -type f | sort)
  start_program "$program_win\\kalvix.exe"
  wine taskkill /F /IM kalvix.exe >/dev/null 2>&1 || true
  wait "$started_pid" || true
  wineserver -w
  [ "$(find "$profile" -mindepth 1 -maxdepth 1 -type f | sort)" = "$root_before" ] ||
    fail "a killed run left in the root of the profile: $(find "$profile" -mindepth 1 -maxdepth 1 -type f | tr '\n' ' ')"
  compgen -G "$local_data/Kalvix-*.lock" >/dev/null ||
    fail "a killed run left no lock in %LOCALAPPDATA%\\Kalvix"
  echo "killed: its lock left in ${local_data#"$drive/"}, nothing in the root of the profile"
  # What the uninstaller must leave there as the user's: the choice of a data folder (which
  # the portable copy, tried next, must not follow) and a protocol recovered after a crash;
  # and what it must take with the locks: the marker of a stale lock's removal.
  printf '' >"$local_data/Kalvix-0123456789abcdef.lock.rmlock"
  printf '[DataFolder]\r\nFolder=%s\r\n' 'C:\Kalvix-data' >"$local_data/DataFolder.ini"
  printf 'recovered\r\n' >"$local_data/Kalvix-protocol-20261218-120000.txt"
  local kept=("$data/Kalvix.ini" "$local_data/DataFolder.ini"
    "$local_data/Kalvix-protocol-20261218-120000.txt")

  wine "$program_win\\uninstall.exe" /S
  wineserver -w
  [ ! -e "$program" ] || fail "left in Program Files\\Kalvix: $(find "$program" | tr '\n' ' ')"
  [ ! -e "$menu" ] || fail "the Start-menu entry is left"
  ! wine reg query "$key" >/dev/null 2>&1 || fail "the entry in Apps and features is left"
  local file
  for file in "${kept[@]}"; do
    [ -f "$file" ] || fail "the uninstaller took the user's ${file#"$drive/"}"
  done
  ! compgen -G "$local_data/Kalvix-*.lock*" >/dev/null ||
    fail "the uninstaller left a lock: $(ls "$local_data")"
  echo "uninstalled: nothing left in Program Files, no lock; the user's data kept"
  # Any copy offers a recovered protocol back at its start: not the zip's, tried next.
  rm -f "$local_data/Kalvix-protocol-20261218-120000.txt"
  user_data=$data
}

check_zip() {
  local folder="$drive/Portable"
  rm -rf "$folder"
  mkdir -p "$folder"
  unzip -q "$zip" -d "$folder"
  [ -f "$folder/Kalvix/Kalvix.portable" ] || fail "the zip has no Kalvix.portable beside kalvix.exe"
  local before
  before=$(fingerprint "$user_data")
  start_program 'C:\Portable\Kalvix\kalvix.exe'
  close_program
  [ -f "$folder/Kalvix/Kalvix.ini" ] || fail "the portable copy wrote no Kalvix.ini beside kalvix.exe"
  [ "$(fingerprint "$user_data")" = "$before" ] || fail "the portable copy changed the user's %APPDATA%\\Kalvix"
  [ ! -e "$drive/Kalvix-data" ] || fail "the portable copy followed the user's choice of a data folder"
  echo "portable: settings beside kalvix.exe, the user's %APPDATA%\\Kalvix untouched"
}

run() {
  rm -rf "$WINEPREFIX"
  trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
  wineboot -i >/dev/null 2>&1
  wineserver -w
  check_installer
  check_zip
}

# One X server for the whole check: Wine keeps its windows on the display it started with.
if [ -z "${KALVIX_INSTALL_CHECK_DISPLAY:-}" ]; then
  KALVIX_INSTALL_CHECK_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
run
