#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --test
# The configure line is the preset's (CMakePresets.json): "native", or VANTOREL_PRESET (.ci/run: "sanitize").
build_dir=${VANTOREL_BUILD_DIR:-build}
cmake --preset "${VANTOREL_PRESET:-native}" -B "$build_dir" "$@" > /dev/null
ninja -C "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
