#!/usr/bin/env bash
# Removes what scripts/run.sh installed: the program in ~/.local/opt/kalvix (or
# KALVIX_PREFIX), the link ~/.local/bin/kalvix, the menu entry and the icons under
# ~/.local/share. The user's data stay: the settings and holiday files beside the program
# (and, where that folder could not be written, in ~/.local/share/Kalvix) are never named
# in the list of installed files, so they are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/desktop-entry.sh

if [ ! -f "$installed_list" ]; then
  echo "Kalvix is not installed in $prefix (no $installed_list)" >&2
  exit 1
fi

mapfile -t installed <"$installed_list"
folders=()
for file in "${installed[@]}"; do
  [ -n "$file" ] || continue
  if [ -L "$file" ] || [ -f "$file" ]; then
    rm -f -- "$file"
  fi
  folders+=("$(dirname "$file")")
done
rm -f -- "$installed_list"
folders+=("$(dirname "$installed_list")")

# Folders the install made and that are empty now, deepest first; a folder that still
# holds anything (the data beside the program, other programs' icons) stays.
printf '%s\n' "${folders[@]}" | sort -u -r | while read -r folder; do
  while [ "$folder" != "$HOME" ] && [ "$folder" != "$HOME/.local" ] && [ "$folder" != "$user_data" ] \
    && [ "$folder" != / ] && rmdir -- "$folder" 2>/dev/null; do
    folder=$(dirname "$folder")
  done
done

echo "Kalvix removed."
left=()
for folder in "$prefix/bin" "$user_data/Kalvix"; do
  if [ -d "$folder" ] && [ -n "$(ls -A "$folder")" ]; then
    left+=("$folder")
  fi
done
if [ ${#left[@]} -ne 0 ]; then
  echo "Your settings and holiday files are kept in: ${left[*]}"
fi
