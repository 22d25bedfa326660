#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those missing. Uses sudo when not root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config         # build
  nlohmann-json3-dev                       # content, layout and console JSON
  libgtest-dev libgmock-dev                # tests
  libbenchmark-dev                         # benchmarks
  libsdl2-dev libimgui-dev libstb-dev fonts-dejavu-core  # the desktop window, its drawing, PNGs, its font
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(
    mono-mcs mono-runtime                  # the save-file interoperability test's peer
    clang libclang-rt-14-dev               # the fuzz target (libFuzzer)
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
