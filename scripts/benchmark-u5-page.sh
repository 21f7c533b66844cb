#!/usr/bin/env bash
# Open and Save benchmark of the Ultima V page, the largest: time from Open until the
# page's controls are painted, and from Save until the file is on disk, over many runs.
# Each must stay under 5 ms. Runs on the offscreen platform unless QT_QPA_PLATFORM is set,
# once with the file on disk (TMPDIR, default /tmp), where Save waits for the disk to
# confirm the write, and once in memory (/dev/shm), which shows the program's own part.
# Usage: scripts/benchmark-u5-page.sh [RUNS] [SAVED.GAM]
#   (default 500 runs; the saved game defaults to the first u5 file under
#   TARNWICK_REAL_SAVES, else a made-up 4192-byte file)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-500}
save=${2:-}
build="build-bench"

for tool in cmake ninja; do
    command -v "$tool" >/dev/null || { echo "benchmark: $tool is missing" >&2; exit 1; }
done

echo "Building the benchmark (Release)..."
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tarnwick_page_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "$save" ] && [ -n "${TARNWICK_REAL_SAVES:-}" ]; then
    save=$(find "$TARNWICK_REAL_SAVES/u5" -maxdepth 1 -type f | sort | head -n1)
fi
if [ -z "$save" ]; then
    # A roster of sixteen named characters; every other value zero, which the page accepts.
    save="$work/SAVED.GAM"
    head -c 4192 /dev/zero >"$save"
    for k in $(seq 0 15); do
        printf 'Hero%02d\0\0\0\x0b\x41\x47' "$k" |
            dd of="$save" bs=1 seek=$((2 + 32 * k)) conv=notrunc status=none
    done
fi

echo "Saved game: $save"
status=0
for folder in "${TMPDIR:-/tmp}" /dev/shm; do
    [ -d "$folder" ] || continue
    echo
    echo "File in $folder ($(df --output=fstype "$folder" | tail -n1)):"
    TMPDIR="$folder" "$build/tarnwick_page_bench" "$save" "$runs" 2>/dev/null || status=1
done
exit "$status"
