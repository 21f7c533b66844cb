#!/usr/bin/env bash
# Start-up benchmark: time from process start until the first window has been
# painted (the program quits right there, see TARNWICK_QUIT_AFTER_SHOW) and peak
# memory, for Tarnwick and for an empty Qt Widgets program built on this machine.
# Both run alternately on a private Xvfb display; the median of the runs counts.
# Usage: scripts/benchmark-startup.sh [RUNS]   (default 21)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
build="build-bench"

for tool in Xvfb /usr/bin/time cmake ninja; do
    command -v "$tool" >/dev/null || { echo "benchmark: $tool is missing (for /usr/bin/time: apt-get install time)" >&2; exit 1; }
done

echo "Building both programs (Release)..."
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tarnwick >/dev/null
cmake -S scripts/bench -B "$build/empty" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/empty" >/dev/null

work=$(mktemp -d)
xvfbPid=""
cleanup() {
    if [ -n "$xvfbPid" ]; then
        kill "$xvfbPid" 2>/dev/null || true
        wait "$xvfbPid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfbPid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "benchmark: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" TARNWICK_QUIT_AFTER_SHOW=1
unset WAYLAND_DISPLAY

# One run: appends "milliseconds kilobytes" to the named file.
measure() {
    local program=$1 out=$2 start end
    start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$work/rss" "$program" >/dev/null 2>&1
    end=$EPOCHREALTIME
    echo "$(((${end/./} - ${start/./}) / 1000)) $(tail -n1 "$work/rss")" >>"$out"
}

median() { # column of a results file
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

tarnwick="$build/tarnwick"
empty="$build/empty/empty-widgets"
measure "$tarnwick" /dev/null # warm the caches
measure "$empty" /dev/null
for _ in $(seq "$runs"); do
    measure "$empty" "$work/empty"
    measure "$tarnwick" "$work/tarnwick"
done

emptyMs=$(median "$work/empty" 1)
emptyKb=$(median "$work/empty" 2)
tarnwickMs=$(median "$work/tarnwick" 1)
tarnwickKb=$(median "$work/tarnwick" 2)
ratio=$(awk -v a="$tarnwickMs" -v b="$emptyMs" 'BEGIN { printf "%.2f", a / b }')
extraMb=$(awk -v a="$tarnwickKb" -v b="$emptyKb" 'BEGIN { printf "%.1f", (a - b) / 1024 }')
verdict() { if awk "BEGIN { exit !($1) }"; then echo within; else echo OVER; fi; }

echo
echo "Start to first painted window, median of $runs runs; peak resident memory:"
printf '  %-14s %6d ms   %7.1f MB\n' "empty Qt" "$emptyMs" "$(awk -v k="$emptyKb" 'BEGIN { print k / 1024 }')"
printf '  %-14s %6d ms   %7.1f MB\n' "Tarnwick" "$tarnwickMs" "$(awk -v k="$tarnwickKb" 'BEGIN { print k / 1024 }')"
echo "  time:   ${ratio}x the empty program's ($(verdict "$ratio <= 1.5") the 1.5x goal)"
echo "  memory: +${extraMb} MB over the empty program's ($(verdict "$extraMb <= 15") the 15 MB goal)"
