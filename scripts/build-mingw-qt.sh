#!/usr/bin/env bash
# Builds Qt 6.4.2 (qtbase: Core, Gui, Widgets, Test, the windows and offscreen platform plugins and
# the Windows styles) for x86_64-w64-mingw32 from Debian 12's own qt6-base source package, into
# the cache folder where scripts/find-mingw-qt.sh finds it. Debian has no Qt for MinGW. The host
# tools (moc, rcc, uic) are Debian's own Qt 6.4.2, which must match. About an hour on two cores:
# started by hand only, never by CI or the tests.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
cache=${TARNWICK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick}
work=$cache/qt-source
prefix=$cache/built/qt6.4.2-mingw64
bash "$project/scripts/install-deps.sh" windows
mkdir -p "$work/apt/lists/partial" "$work/apt/etc" "$work/apt/cache/archives/partial"
cd "$work"

# The source package through a private apt configuration; the machine's own is left alone.
cat > apt/etc/src.sources <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
apt_opts=(-o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$work/apt/etc"
          -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache")
apt-get "${apt_opts[@]}" update -qq
apt-get "${apt_opts[@]}" --download-only source qt6-base=6.4.2+dfsg-10
tar xf qt6-base_6.4.2+dfsg.orig.tar.xz

# Tablet events are off: Debian's source leaves out the wintab header.
cmake -G Ninja -S qtbase-everywhere-src-6.4.2 -B build \
    -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_tabletevent=OFF -DINPUT_opengl=no
cmake --build build --parallel "$(nproc)"
cmake --install build
echo "Qt for MinGW in $prefix"
