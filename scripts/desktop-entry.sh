# Sourced by scripts/run.sh and scripts/uninstall.sh: where the README's install puts the
# program, and the per-user places that make it a desktop program (a link on PATH, the menu
# entry and the icons under ~/.local/share).
app_id=ru.kalvix.Kalvix
prefix=${KALVIX_PREFIX:-$HOME/.local/opt/kalvix}
user_bin=$HOME/.local/bin
user_data=${XDG_DATA_HOME:-$HOME/.local/share}
# The list of every file the install wrote, for the uninstall; it never names a data file.
installed_list=$prefix/share/kalvix/installed-files
