#!/usr/bin/env bash
# Lists the layout's element ids as the game builds them, for console users: builds vantorel-ids when needed
# and runs it with these arguments (see apps/console/ids.cpp).
#   tools/list-ids.sh [--content DIR] [--panel INDEX_OR_ID] [PATTERN]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VANTOREL_BUILD_DIR:-$root/build}
if [[ ! -f "$build_dir/build.ninja" ]]; then
  (cd "$root" && cmake --preset native -B "$build_dir" > /dev/null)
fi
ninja -C "$build_dir" vantorel-ids > /dev/null
exec "$build_dir/apps/console/vantorel-ids" "$@"
