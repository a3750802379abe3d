# Sourced by the scripts that start Qt programs outside a desktop session (tests, the
# headless start): Qt wants a private runtime folder and warns on every start without one.
# When none is set, a fresh one (mode 0700, as mktemp makes it) is used and removed on exit,
# made in KALVIX_RUNTIME_BASE where the sourcing script names a folder for it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d "${KALVIX_RUNTIME_BASE:-${TMPDIR:-/tmp}}/kalvix-runtime.XXXXXX")
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
