#!/usr/bin/env bash
# Builds the web game with Debian's emscripten into BUILD/site (default build-web/site): vantorel.js,
# vantorel.wasm, vantorel.data (the content), the page, its fonts (WOFF2 subsets), icons, manifest and service
# worker, under content-hashed names, with precompressed copies. BUILD is the first argument or
# VANTOREL_WEB_BUILD_DIR, absolute or relative to the current folder. The main project builds it with the
# "web" preset (CMakePresets.json): the same layer libraries and include check as the native build. Nothing
# is downloaded: emscripten's ports are not used.
#   tools/build-web.sh [BUILD]
set -euo pipefail
build=$(realpath -m "${1:-${VANTOREL_WEB_BUILD_DIR:-build-web}}")
cd "$(dirname "$0")/.."
tools/install-deps.sh --web
# The machine's node may not be Debian's; emcc's JavaScript optimiser needs Debian's node-acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# A folder configured by the web build's former project (apps/web on its own) is configured afresh.
if [[ -f "$build/wasm/CMakeCache.txt" ]] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" "$build/wasm/CMakeCache.txt"; then
  rm -rf "$build/wasm/CMakeCache.txt" "$build/wasm/CMakeFiles"
fi
cmake --preset web -B "$build/wasm" > /dev/null
ninja -C "$build/wasm" vantorel vantorel-console-node charconv-parity-node vantorel-layout-cache-node memfs-files-check-node
site="$build/site"
rm -rf "$site"
mkdir -p "$site/fonts"
cp "$build/wasm/vantorel.js" "$build/wasm/vantorel.wasm" "$build/wasm/vantorel.data" "$site/"
cp apps/web/site/* "$site/"
mkdir -p "$site/art"
cp content/art/atlas.png content/art/LICENSE-* content/art/sources.json "$site/art/"
# Font subsets, icons, content-hashed names, the manifest, the service worker and precompressed copies.
node tools/make-web-site.mjs "$site" "$build/wasm"
echo "web game: $site"
