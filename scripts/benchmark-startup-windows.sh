#!/usr/bin/env bash
# Start-up benchmark of the Windows build under Wine: time from start until the first window
# has been painted (the program quits right there, see TARNWICK_QUIT_AFTER_SHOW), for
# Tarnwick and for the empty Qt Widgets program of scripts/bench, both cross-built the same
# way and run alternately under wine64 with the windows platform on a private Xvfb display.
# The medians and their ratio are printed; Tarnwick should stay at or under 1.3.
# Usage: scripts/benchmark-startup-windows.sh [RUNS] [BUILD_DIR]   (default 11, build-windows:
# the Release build of `make windows`, reused)
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-11}
build=$(mkdir -p "${2:-$project/build-windows}" && cd "${2:-$project/build-windows}" && pwd)
qt=$("$project/scripts/find-mingw-qt.sh")
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
           -DQT_CHAINLOAD_TOOLCHAIN_FILE="$project/cmake/mingw-w64.cmake"
           -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

echo "Building both programs for Windows (Release)..."
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S "$project" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${toolchain[@]}" >/dev/null
cmake --build "$build" --target tarnwick >/dev/null
cmake -S "$project/scripts/bench" -B "$build/empty" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "${toolchain[@]}" >/dev/null
cmake --build "$build/empty" >/dev/null

work=$(mktemp -d)
export WINEPREFIX=$build/wineprefix-bench WINEDEBUG=-all TARNWICK_QUIT_AFTER_SHOW=1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")

run() { "$project/scripts/wine-run.sh" "$@" >/dev/null 2>&1; }
# The prefix's set-up and the first load of the DLLs are no part of a start.
run wineboot --init
run "$build/empty/empty-widgets.exe"
run "$build/tarnwick.exe"

measure() { # program, results file
    local start end
    start=$EPOCHREALTIME
    run "$1"
    end=$EPOCHREALTIME
    echo $(((${end/./} - ${start/./}) / 1000)) >>"$2"
}
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for _ in $(seq "$runs"); do
    measure "$build/empty/empty-widgets.exe" "$work/empty"
    measure "$build/tarnwick.exe" "$work/tarnwick"
done
empty=$(median "$work/empty")
tarnwick=$(median "$work/tarnwick")
echo "empty Qt program: ${empty} ms, Tarnwick: ${tarnwick} ms (medians of $runs starts under Wine)"
awk -v t="$tarnwick" -v e="$empty" 'BEGIN { printf "start-up ratio: %.2f (bar: 1.30)\n", t / e }'
