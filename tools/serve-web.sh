#!/usr/bin/env bash
# Builds the web game if it is not built yet, then serves it on this machine and prints the address.
#   tools/serve-web.sh [--port N]      (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
site=${VANTOREL_WEB_BUILD_DIR:-build-web}/site
[[ -f "$site/vantorel.wasm" ]] || tools/build-web.sh
exec node tools/serve-web.mjs --dir "$site" "$@"
