#!/usr/bin/env bash
# Command start-up benchmark of the Windows build under Wine: `tarnwick-cli.exe get SAVED.GAM
# gold` against the empty QtCore program tarnwick_empty_cli.exe, both cross-built the same way
# and run in turn under wine64 on a private Xvfb display, the ratio taken pair by pair; the
# medians count. What the command answers is no part of it: until `get` is built it ends
# with 2, and the time to load the program is what is measured.
# Usage: scripts/benchmark-cli-windows.sh [RUNS] [BUILD_DIR]   (default 11, build-windows: the
# Release build of `make windows`, reused)
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-11}
build=$(mkdir -p "${2:-$project/build-windows}" && cd "${2:-$project/build-windows}" && pwd)
qt=$("$project/scripts/find-mingw-qt.sh")

echo "Building both programs for Windows (Release)..."
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S "$project" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$project/cmake/mingw-w64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
cmake --build "$build" --target tarnwick-cli tarnwick_empty_cli >/dev/null

work=$(mktemp -d)
head -c 4192 /dev/zero >"$work/SAVED.GAM"
export WINEPREFIX=$build/wineprefix-bench WINEDEBUG=-all
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")

saved="Z:${work//\//\\}\\SAVED.GAM"
run() { "$project/scripts/wine-run.sh" "$@" >/dev/null 2>&1 || true; }
# The prefix's set-up and the first load of the DLLs are no part of a start.
run wineboot --init
run "$build/tarnwick_empty_cli.exe"
run "$build/tarnwick-cli.exe" get "$saved" gold

milliseconds() { # command...: how long it ran under Wine, whatever its exit status
    local start end
    start=$EPOCHREALTIME
    run "$@"
    end=$EPOCHREALTIME
    echo $(((10#${end/./} - 10#${start/./}) / 1000))
}
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for _ in $(seq "$runs"); do
    a=$(milliseconds "$build/tarnwick-cli.exe" get "$saved" gold)
    b=$(milliseconds "$build/tarnwick_empty_cli.exe")
    echo "$a" >>"$work/command"
    echo "$b" >>"$work/empty"
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/ratio"
done
echo "empty QtCore program: $(median "$work/empty") ms, tarnwick-cli get: $(median "$work/command") ms" \
    "(medians of $runs starts under Wine)"
awk -v r="$(median "$work/ratio")" 'BEGIN { printf "ratio, pair by pair: %.2f (goal: 1.50)\n", r }'
