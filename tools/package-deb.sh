#!/usr/bin/env bash
# Builds the game's .deb with CPack in a build of its own (build-deb/, VANTOREL_DEB_BUILD_DIR): Debian's
# hardening flags, installed under /usr, stripped, its library dependencies found by dpkg-shlibdeps plus the
# fonts package. lintian must report no errors. The last line printed is the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --package
build=${VANTOREL_DEB_BUILD_DIR:-build-deb}

# The flags Debian builds its own packages with (fortify, stack protector, relro, bind-now, PIE).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS

# Only the programs and their files are built: the install does not wait for the tests and benchmarks. Debian
# keeps games in /usr/games; the content stays in /usr/share/vantorel.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games \
  -DVANTOREL_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON > /dev/null
ninja -C "$build" vantorel vantorel-console vantorel-save vantorel_data > /dev/null
[[ -x $build/apps/desktop/vantorel ]] || { echo "package-deb: the desktop game was not built" >&2; exit 1; }

rm -f "$build"/vantorel_*.deb
(cd "$build" && cpack -G DEB > cpack.log) || { cat "$build/cpack.log" >&2; exit 1; }
package=$(ls "$build"/vantorel_*.deb)
[[ $(wc -l <<< "$package") -eq 1 ]] || { echo "package-deb: expected one .deb in $build" >&2; exit 1; }

echo "package-deb: lintian $package"
lintian --fail-on error --tag-display-limit 0 "$package"
echo "$(cd "$(dirname "$package")" && pwd)/$(basename "$package")"
