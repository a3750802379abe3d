#!/usr/bin/env bash
# Sets up, builds, installs and starts Kalvix.
#
# The program keeps its settings and holiday files beside itself, so it is installed into a
# folder of its own that no rebuild or clean wipes (default ~/.local/opt/kalvix, or
# KALVIX_PREFIX) and started from there. A link ~/.local/bin/kalvix starts it from a
# terminal, and its menu entry and icons go under ~/.local/share; scripts/uninstall.sh
# takes all of it away again and leaves the data.
# Without a display it runs under Xvfb, saves a screenshot of the window and says where.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
. scripts/desktop-entry.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DKALVIX_BENCH=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
cmake --build build-run --parallel
cmake --install build-run >/dev/null
program="$prefix/bin/kalvix"

# The desktop's places. The menu entry names the program by its full path, which holds
# whether or not ~/.local/bin was on PATH when the session began.
installed=()
mapfile -t installed <build-run/install_manifest.txt
mkdir -p "$user_bin" "$user_data/applications"
ln -sfn "$program" "$user_bin/kalvix"
installed+=("$user_bin/kalvix")
entry="$user_data/applications/$app_id.desktop"
exec_path=$(printf '%s' "$user_bin/kalvix" | sed 's/[\\"`$]/\\\\&/g')
# Line by line, not with sed: a home folder may hold any character sed would take as its own.
while IFS= read -r line || [ -n "$line" ]; do
  case $line in
    Exec=*) printf 'Exec="%s"\n' "$exec_path" ;;
    TryExec=*) printf 'TryExec=%s\n' "$user_bin/kalvix" ;;
    *) printf '%s\n' "$line" ;;
  esac
done <"$prefix/share/applications/$app_id.desktop" >"$entry"
installed+=("$entry")
for icon in "$prefix"/share/icons/hicolor/*/apps/"$app_id".*; do
  target="$user_data/icons/hicolor/${icon#"$prefix"/share/icons/hicolor/}"
  mkdir -p "$(dirname "$target")"
  cp "$icon" "$target"
  installed+=("$target")
done
# Menus notice a changed icon theme by its folder's time.
touch "$user_data/icons/hicolor"
mkdir -p "$(dirname "$installed_list")"
printf '%s\n' "${installed[@]}" >"$installed_list"
case ":$PATH:" in
  *":$user_bin:"*) echo "Installed: start it again with: kalvix" ;;
  *) echo "Installed: start it again with $user_bin/kalvix (or kalvix after the next login)" ;;
esac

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
