#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: the desktop window, or the console where there is no
# display to open a window on.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset native -B build > /dev/null
ninja -C build vantorel vantorel-console > /dev/null
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec build/apps/desktop/vantorel "$@"
fi
echo "No display found: starting the console (see the README for its commands)." >&2
exec build/apps/console/vantorel-console "$@"
