#!/usr/bin/env bash
# Builds the picture atlas (content/art/atlas.png, atlas.json, sources.json) from the picture sets that
# tools/atlas/package-lock.json pins; run it after the content names a new picture, then review and commit
# content/art/.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --art
python3 tools/atlas/build-atlas.py "$@"
