#!/usr/bin/env bash
# The installed game, as a player gets it: installs the build into a temporary prefix, moves the prefix, then
# plays from the moved copy (the console on the regression ledger, a headless screenshot, the window for a
# moment) under strace, and fails if any of them touches a file of the source or build tree. Then checks what
# the install put beside the programs: desktop entry, AppStream record, icons, man pages, one version.
# Then builds the .deb (tools/package-deb.sh runs lintian) and plays from its unpacked files too.
#   tools/test-install.sh [--no-deb]      VANTOREL_BUILD_DIR: the build to install (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
deb=1
for arg in "$@"; do
  case "$arg" in
    --no-deb) deb=0 ;;
    *) echo "usage: tools/test-install.sh [--no-deb]" >&2; exit 64 ;;
  esac
done
tools/install-deps.sh --test > /dev/null
build=${VANTOREL_BUILD_DIR:-build}
source_tree=$(pwd -P)
build_tree=$(cd "$build" && pwd -P)
ninja -C "$build" vantorel vantorel-console vantorel-save vantorel_data > /dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The layout cache of these runs stays in the test's own folder.
export XDG_CACHE_HOME=$tmp/cache
fail() {
  echo "test-install: $*" >&2
  exit 1
}

# Inputs copied out of the source tree first, so that every path the programs see is elsewhere.
mkdir -p "$tmp/inputs" "$tmp/run"
cp tests/data/ledger/script.txt tests/data/ledger/expected.txt apps/desktop/screenshots/main-screen.txt "$tmp/inputs/"
version=$(sed -n 's/^project(Vantorel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || fail "cannot read the project version from CMakeLists.txt"

echo "== install into a temporary prefix, then move it"
cmake --install "$build" --prefix "$tmp/staged" > "$tmp/install.log"
mv "$tmp/staged" "$tmp/moved"
prefix=$tmp/moved

# Runs a program of a moved copy from a neutral folder, tracing every call that names a file.
traced() {
  local trace=$1
  shift
  (cd "$tmp/run" && strace -f -qq -e trace=%file -o "$trace" "$@")
}
# No traced call may name the source or build tree (the build tree may lie inside the source tree), and the
# content must have come from the copy under test.
untouched() {
  local trace=$1 what=$2 root=$3
  if grep -F -e "\"$source_tree/" -e "\"$build_tree/" -e "\"$source_tree\"" -e "\"$build_tree\"" "$trace" \
      > "$tmp/touched"; then
    sed 's/^/  /' "$tmp/touched" | head -20 >&2
    fail "$what touched the source or build tree (above)"
  fi
  grep -q -F "\"$root/share/vantorel/layout.json\"" "$trace" || fail "$what did not read the installed content"
}

# Plays the installed copy under $1: its programs in $1/$2 (bin, or games as Debian keeps them), share/ beside.
play_from() {
  local root=$1 bin=$1/$2 name=$3
  echo "== $name: the console replays the regression ledger"
  traced "$tmp/console.trace" "$bin/vantorel-console" --seed 7 --data-dir "$tmp/$name-data" \
    --config-dir "$tmp/$name-config" < "$tmp/inputs/script.txt" > "$tmp/console.out"
  diff -q "$tmp/inputs/expected.txt" "$tmp/console.out" > /dev/null || fail "$name: the ledger's output differs"
  untouched "$tmp/console.trace" "$name: vantorel-console" "$root"

  echo "== $name: a headless screenshot"
  SDL_VIDEODRIVER=dummy traced "$tmp/shot.trace" "$bin/vantorel" --headless --script "$tmp/inputs/main-screen.txt" \
    --screenshot "$tmp/$name-shot.png" --data-dir "$tmp/$name-shot-data" --config-dir "$tmp/$name-shot-config" \
    > /dev/null
  [[ $(file -b "$tmp/$name-shot.png") == "PNG image data, 800 x 1522,"* ]] || fail "$name: no screenshot written"
  untouched "$tmp/shot.trace" "$name: vantorel --headless" "$root"

  echo "== $name: the window, for a moment (with its icon)"
  # The shell under strace writes its own id, then becomes the game: SIGTERM goes to the game itself, which
  # saves and ends with 128 + 15, and strace ends with it.
  (cd "$tmp/run" && SDL_VIDEODRIVER=dummy exec strace -f -qq -e trace=%file -o "$tmp/window.trace" \
    sh -c 'echo $$ > "$0"; exec "$@"' "$tmp/window.pid" "$bin/vantorel" --data-dir "$tmp/$name-window-data" \
    --config-dir "$tmp/$name-window-config") 2> "$tmp/window.err" &
  local tracer=$!
  for _ in $(seq 100); do [[ -e $tmp/$name-window-data/p_d.dat ]] && break; sleep 0.1; done
  sleep 0.5
  kill -TERM "$(cat "$tmp/window.pid")"
  local status=0
  wait "$tracer" || status=$?
  [[ $status -eq 143 ]] || fail "$name: the window ended with status $status, not 143: $(cat "$tmp/window.err")"
  [[ ! -s $tmp/window.err ]] || fail "$name: the window printed: $(cat "$tmp/window.err")"
  grep -q -F "\"$root/share/icons/hicolor/128x128/apps/io.github.vantorel.Vantorel.png\"" "$tmp/window.trace" ||
    fail "$name: the window did not read the installed icon"
  untouched "$tmp/window.trace" "$name: vantorel" "$root"

  echo "== $name: one version"
  local p
  for p in vantorel vantorel-console vantorel-save; do
    [[ $("$bin/$p" --version) == "$p $version" ]] || fail "$name: $p --version says \"$("$bin/$p" --version)\""
  done
}

play_from "$prefix" bin "moved install"

echo "== what the install put beside the programs"
id=io.github.vantorel.Vantorel
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$tmp/appstream.out" ||
  { cat "$tmp/appstream.out" >&2; fail "the AppStream record does not validate"; }
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream record's release is not $version"
for size in 16 22 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  [[ $(file -b "$png") == "PNG image data, $size x $size,"* ]] || fail "$png: $(file -b "$png")"
done
[[ -s $prefix/share/icons/hicolor/scalable/apps/$id.svg ]] || fail "no scalable icon"
for page in vantorel vantorel-console vantorel-save; do
  man_page=$prefix/share/man/man6/$page.6.gz
  [[ -s $man_page ]] || fail "no man page $page(6)"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" 2>&1 > /dev/null)
  [[ -z $warnings ]] || fail "$page(6): $warnings"
  zcat "$man_page" | grep -q "Vantorel $version" || fail "$page(6) does not carry the version $version"
done

if [[ $deb -eq 1 ]]; then
  echo "== the .deb"
  tools/package-deb.sh | tee "$tmp/package.out"
  package=$(tail -n 1 "$tmp/package.out")
  [[ -f $package ]] || fail "tools/package-deb.sh's last line is not a file: $package"
  [[ $(dpkg-deb -f "$package" Version) == "$version" ]] || fail "the package's version is not $version"
  depends=$(dpkg-deb -f "$package" Depends)
  for needed in fonts-dejavu-core libsdl2 libc6 libstdc++6; do
    [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
  done
  # Each one a real package, installed here as the build needed it (SDL's is named by hand: the game opens it).
  for needed in $(tr ',' '\n' <<< "$depends" | sed 's/(.*//'); do
    dpkg-query -W -f='${Status}' "$needed" 2> /dev/null | grep -q "install ok installed" ||
      fail "the package depends on $needed, which is no package installed here: $depends"
  done
  # The package's files, unpacked anywhere, are a moved install of their own.
  dpkg-deb -x "$package" "$tmp/unpacked"
  play_from "$tmp/unpacked/usr" games "unpacked .deb"
fi
echo "test-install: ok"
