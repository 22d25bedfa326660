#!/usr/bin/env bash
# The web game's tests: builds what they compare against (the desktop's headless renderer, the save tool, the
# native month timing) and the web game, then runs them: the ledger in wasm, the size, and the game in headless
# Chromium (played, reloaded, exported, imported, drawn beside the desktop's pictures, and used as an installed
# app: offline, two tabs, no storage, at rest, over the wire, by the keyboard and a screen reader).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --test --web
build_dir=${VANTOREL_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
ninja -C "$build_dir" vantorel vantorel-save vantorel-month-timing charconv-parity
tools/build-web.sh
export VANTOREL_BUILD_DIR="$PWD/$build_dir"
cd tests/web
# Each test has its own time limit; this one is for a browser that hangs past them all.
timeout --kill-after=30 1200 node --test --test-concurrency=1 --test-reporter=spec \
  wasm.test.mjs play.test.mjs compare.test.mjs app.test.mjs
