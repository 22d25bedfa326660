#!/usr/bin/env bash
# Builds the web game with Debian's emscripten into build-web/site: vantorel.js, vantorel.wasm, vantorel.data
# (the content), the page, its fonts (WOFF2 subsets), icons, manifest and service worker,
# under content-hashed names, with precompressed copies. Nothing is downloaded: emscripten's ports are not used.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --web
build=${VANTOREL_WEB_BUILD_DIR:-build-web}
# The machine's node may not be Debian's; emcc's JavaScript optimiser needs Debian's node-acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p "$build/include"
ln -sfn /usr/include/nlohmann "$build/include/nlohmann"
emcmake cmake -S apps/web -B "$build/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVANTOREL_JSON_INCLUDE="$PWD/$build/include" > /dev/null
ninja -C "$build/wasm" vantorel vantorel-console-node charconv-parity-node vantorel-layout-cache-node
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
