#!/usr/bin/env bash
# Builds started together find the Qt for MinGW in an archive not yet unpacked: every run must
# get the whole Qt and none may fail, above all one started while another is unpacking. A tiny
# stand-in archive goes into a cache folder of the test's own.
# Usage: check-mingw-qt-cache.sh [PATH/TO/find-mingw-qt.sh]
set -euo pipefail
find_qt=$(readlink -f "${1:-$(dirname "$0")/../scripts/find-mingw-qt.sh}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=qt6.4.2-mingw64
runs=4

# Enough files that unpacking takes a while; the file that makes a Qt look whole comes last.
mkdir -p "$work/src/$name/lib/cmake/Qt6" "$work/src/$name/bin"
for i in $(seq 3000); do echo "$i" >"$work/src/$name/bin/f$i"; done
touch "$work/src/$name/lib/cmake/Qt6/qt.toolchain.cmake"
(cd "$work/src" && tar -cJf "$work/qt.tar.xz" "$name/bin" "$name/lib")
files=$(cd "$work/src" && find "$name" -type f | wc -l)

start() {
    TARNWICK_CACHE=$work/cache TARNWICK_MINGW_QT=$work/qt.tar.xz \
        timeout 120 "$find_qt" >"$work/out$1" 2>"$work/err$1" &
    pids[$1]=$!
}

status=0
for round in 1 2 3; do
    rm -rf "$work/cache"
    # The others start once the first is unpacking (or has ended).
    start 1
    for _ in $(seq 600); do
        grep -q Unpacking "$work/err1" 2>/dev/null || ! kill -0 "${pids[1]}" 2>/dev/null && break
        sleep 0.05
    done
    sleep 0.2
    for run in $(seq 2 $runs); do start "$run"; done
    for run in $(seq $runs); do
        if ! wait "${pids[run]}"; then
            echo "round $round, run $run failed: $(cat "$work/err$run")"
            status=1
        elif [ "$(cat "$work/out$run")" != "$work/cache/$name" ]; then
            echo "round $round, run $run named $(cat "$work/out$run")"
            status=1
        fi
    done
    found=$(cd "$work/cache" && find "$name" -type f | wc -l)
    [ "$found" -eq "$files" ] || { echo "round $round: $found files of $files unpacked"; status=1; }
    leftovers=$(cd "$work/cache" && ls -A | grep -vx -e "$name" -e "$name.from" -e "$name.lock" || true)
    [ -z "$leftovers" ] || { echo "round $round left $leftovers in the cache"; status=1; }
done
exit $status
