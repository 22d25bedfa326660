#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those missing. Uses sudo when not root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config         # build
  nlohmann-json3-dev                       # content, layout and console JSON
  libgtest-dev libgmock-dev                # tests
  libbenchmark-dev                         # benchmarks
  libsdl2-dev libimgui-dev libstb-dev libpng-dev fonts-dejavu-core  # the desktop window, its drawing, PNGs, its font
)
test=0 web=0
for arg in "$@"; do
  case "$arg" in
    --test) test=1 ;;
    --web) web=1 ;;
    *) echo "usage: tools/install-deps.sh [--test] [--web]" >&2; exit 64 ;;
  esac
done
if [[ $test -eq 1 ]]; then
  packages+=(
    mono-mcs mono-runtime                  # the save-file interoperability test's peer
    clang libclang-rt-14-dev               # the fuzz target (libFuzzer)
  )
fi
if [[ $web -eq 1 ]]; then
  packages+=(emscripten)                   # the web build (brings clang, lld, binaryen, node-acorn)
  command -v node > /dev/null || packages+=(nodejs)
  if [[ $test -eq 1 ]]; then
    packages+=(chromium)                   # the web game's browser test
    command -v npm > /dev/null || packages+=(npm)
  fi
fi

# The browser test's npm packages, as the committed lock file pins them.
npm_install() {
  if [[ $web -eq 1 && $test -eq 1 && ! -d tests/web/node_modules/puppeteer-core ]]; then
    echo "Installing the browser test's npm packages (tests/web)"
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
cd "$(dirname "$0")/.."
if [[ ${#missing[@]} -eq 0 ]]; then
  npm_install
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
npm_install
