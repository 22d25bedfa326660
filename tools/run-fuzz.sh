#!/usr/bin/env bash
# Builds the save-file decoder's libFuzzer target with clang and runs it for about SECONDS (default 60) on
# several workers at once (VANTOREL_FUZZ_WORKERS, default 4), starting from the seed corpus (valid files our
# encoder writes and inputs that once found faults). Fails on any finding; the input that found it is kept in
# the build directory as crash-*, leak-*, timeout-* or oom-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
workers=${VANTOREL_FUZZ_WORKERS:-4}
build_dir=${VANTOREL_FUZZ_BUILD_DIR:-build-fuzz}
cmake --preset fuzz -B "$build_dir" > /dev/null
ninja -C "$build_dir" vantorel_fuzz_save_decode vantorel_fuzz_corpus
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$build_dir"/fuzz/save-seeds/*.dat "$corpus"/
# -fork: the workers share one corpus and the time limit is for the whole run.
"$build_dir"/fuzz/vantorel_fuzz_save_decode "$corpus" -fork="$workers" -max_total_time="$seconds" \
  -max_len=65536 -timeout=10 -malloc_limit_mb=64 -rss_limit_mb=1024 -print_final_stats=1 \
  -artifact_prefix="$build_dir/fuzz/"
