#!/usr/bin/env bash
# The Debian package tarnwick_<version>_amd64.deb, from a Release build of the program and its
# window's module alone with Debian's hardening flags, made by CPack (dependencies from
# dpkg-shlibdeps), then checked with lintian (errors and warnings fail), appstreamcli and
# desktop-file-validate.
# Usage: package-linux.sh [BUILD_DIR]   (default build-package; TARNWICK_WERROR=1 makes compiler
# warnings errors)
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-package}
mkdir -p "$build"
build=$(cd "$build" && pwd)

# The release's date is the sources' own where git knows it, so one commit gives one package.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] &&
    epoch=$(git -C "$project" log -1 --format=%ct 2>/dev/null); then
    export SOURCE_DATE_EPOCH=$epoch
fi
# All of Debian's hardening, immediate binding included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$project" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARNWICK_WERROR="$([ -n "${TARNWICK_WERROR:-}" ] && echo ON || echo OFF)" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" --target tarnwick
rm -f "$build"/tarnwick_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tarnwick_*_amd64.deb)

status=0
lintian --fail-on error,warning "$deb" || status=1
extracted=$(mktemp -d)
trap 'rm -rf "$extracted"' EXIT
dpkg-deb -x "$deb" "$extracted"
appstreamcli validate --no-net --pedantic "$extracted"/usr/share/metainfo/*.metainfo.xml || status=1
desktop-file-validate "$extracted/usr/share/applications/tarnwick.desktop" || status=1
[ $status -eq 0 ] || { echo "package-linux: $deb fails the checks above" >&2; exit 1; }
echo "$deb: $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends Recommends
