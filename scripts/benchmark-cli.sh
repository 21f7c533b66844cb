#!/usr/bin/env bash
# Command start-up benchmark: `tarnwick get SAVED.GAM gold` against an empty QtCore program
# (tarnwick_empty_cli), both built the same way (Release, in build-bench), run in turn A B A B
# so that the ratio is taken pair by pair; the medians count. A command should start within
# 1.5x of the empty program. What the command answers is no part of it: until `get` is built
# it ends with 2, and the time to load the program is what is measured.
# Usage: scripts/benchmark-cli.sh [RUNS]   (default 41)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-41}
build="build-bench"

echo "Building both programs (Release)..."
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tarnwick tarnwick_empty_cli >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -c 4192 /dev/zero >"$work/SAVED.GAM"
# Nothing of the user's is read or written, and no display is needed.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work"
unset DISPLAY WAYLAND_DISPLAY

microseconds() { # command...: how long it ran, whatever its exit status
    local start end
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || true
    end=$EPOCHREALTIME
    echo $((10#${end/./} - 10#${start/./}))
}
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

command=("$build/tarnwick" get "$work/SAVED.GAM" gold)
empty=("$build/tarnwick_empty_cli")
microseconds "${command[@]}" >/dev/null # warm the caches
microseconds "${empty[@]}" >/dev/null
for _ in $(seq "$runs"); do
    a=$(microseconds "${command[@]}")
    b=$(microseconds "${empty[@]}")
    echo "$a" >>"$work/command"
    echo "$b" >>"$work/empty"
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/ratio"
done

ms() { awk -v u="$1" 'BEGIN { printf "%.1f", u / 1000 }'; }
ratio=$(median "$work/ratio")
echo
echo "Start to end of the process, median of $runs runs taken in turn:"
printf '  %-24s %7s ms\n' "empty QtCore program" "$(ms "$(median "$work/empty")")"
printf '  %-24s %7s ms\n' "tarnwick get" "$(ms "$(median "$work/command")")"
verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.5) ? "within" : "OVER" }')
printf '  ratio, pair by pair: %.2f (%s the 1.5x goal)\n' "$ratio" "$verdict"
