#!/usr/bin/env bash
# Builds the save-file decoder's libFuzzer target with clang and runs it for about SECONDS (default 60),
# starting from valid files our encoder writes. Fails on any finding; the input that found it is kept in
# the build directory as crash-*, leak-*, timeout-* or oom-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=${VANTOREL_FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTOREL_FUZZ=ON -DVANTOREL_BENCH=OFF > /dev/null
ninja -C "$build_dir" vantorel_fuzz_save_decode vantorel_fuzz_corpus
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$build_dir"/fuzz/save-seeds/*.dat "$corpus"/
"$build_dir"/fuzz/vantorel_fuzz_save_decode "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -malloc_limit_mb=64 -rss_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$build_dir/fuzz/"
