#!/usr/bin/env bash
# Regenerates the regression ledger's script and expected output. Review the diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 tools/make-ledger-script.py tests/data/ledger/script.txt
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"${VANTOREL_BUILD_DIR:-build}"/apps/console/vantorel-console --seed 7 --data-dir "$tmp/data" --config-dir "$tmp/config" \
  < tests/data/ledger/script.txt > tests/data/ledger/expected.txt
echo "tests/data/ledger/expected.txt: $(wc -l < tests/data/ledger/expected.txt) lines"
