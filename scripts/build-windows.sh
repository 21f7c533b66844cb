#!/usr/bin/env bash
# Cross-builds tarnwick.exe and the test programs for 64-bit Windows, warnings as errors.
# Usage: build-windows.sh [BUILD_DIR]
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-windows}
qt=$("$project/scripts/find-mingw-qt.sh")
cmake -S "$project" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$project/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$project/scripts/wine-run.sh"
cmake --build "$build" -j2
