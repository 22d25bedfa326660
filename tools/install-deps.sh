#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those missing. Uses sudo when not root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config         # build
  nlohmann-json3-dev                       # content, layout and console JSON
  libgtest-dev libgmock-dev                # tests
  libbenchmark-dev                         # benchmarks
  libsdl2-dev libimgui-dev libstb-dev zlib1g-dev fonts-dejavu-core  # the desktop window, its drawing, PNGs, its font
  librsvg2-bin scdoc                       # the installed icons' sizes and the man pages
)
test=0 web=0 art=0 package=0
for arg in "$@"; do
  case "$arg" in
    --test) test=1 ;;
    --web) web=1 ;;
    --art) art=1 ;;
    --package) package=1 ;;
    *) echo "usage: tools/install-deps.sh [--test] [--web] [--art] [--package]" >&2; exit 64 ;;
  esac
done
if [[ $test -eq 1 ]]; then
  packages+=(
    mono-mcs mono-runtime                  # the save-file interoperability test's peer
    clang libclang-rt-14-dev               # the fuzz target (libFuzzer)
    desktop-file-utils appstream strace man-db  # the installed copy's checks (tools/test-install.sh)
    xvfb                                   # a display for the resting-window benchmark
  )
  package=1                                # tools/test-install.sh builds the .deb too
fi
if [[ $package -eq 1 ]]; then
  packages+=(dpkg-dev file lintian)        # the .deb: dpkg-shlibdeps (which needs file), its checks
fi
if [[ $web -eq 1 ]]; then
  packages+=(emscripten)                   # the web build (brings clang, lld, binaryen, node-acorn)
  packages+=(librsvg2-bin fonttools python3-brotli)  # its icons; its WOFF2 font subsets
  command -v node > /dev/null || packages+=(nodejs)
  if [[ $test -eq 1 ]]; then
    packages+=(chromium)                   # the web game's browser test
    command -v npm > /dev/null || packages+=(npm)
  fi
fi

if [[ $art -eq 1 ]]; then
  packages+=(librsvg2-bin pngquant)        # the picture atlas: SVGs rasterised, then a palette PNG
  command -v npm > /dev/null || packages+=(npm)
fi

# The browser test's npm packages, and the atlas's picture sets, as the committed lock files pin them.
npm_install() {
  if [[ $art -eq 1 && ! -d tools/atlas/node_modules/@iconify-json/fluent-emoji-flat ]]; then
    echo "Installing the picture sets (tools/atlas)"
    (cd tools/atlas && npm ci --no-audit --no-fund --loglevel=error)
  fi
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
