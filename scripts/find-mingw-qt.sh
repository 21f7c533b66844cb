#!/usr/bin/env bash
# Prints the folder of a Qt 6 for MinGW-w64 (the one holding lib/cmake/Qt6), or fails saying
# where one can come from. Looked for, in order: TARNWICK_MINGW_QT (an unpacked Qt or its
# .tar.xz), then ../shared/toolchains/qt6.4.2-mingw64.tar.xz beside the project, then a Qt built
# earlier by scripts/build-mingw-qt.sh. An archive is unpacked once into the cache folder.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
cache=${TARNWICK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick}
name=qt6.4.2-mingw64

is_qt() { [ -f "$1/lib/cmake/Qt6/qt.toolchain.cmake" ]; }

unpack() {
    local archive stamp
    archive=$(readlink -f "$1") # the same archive, however it is reached
    stamp="$cache/$name.from"
    mkdir -p "$cache"
    # Builds started together take turns; the later ones find the first one's Qt in place.
    exec 9>"$cache/$name.lock"
    flock -w 600 9 || { echo "$cache/$name.lock stayed locked for 10 minutes" >&2; exit 1; }
    if ! is_qt "$cache/$name" || [ "$(cat "$stamp" 2>/dev/null)" != "$archive" ]; then
        echo "Unpacking $archive into $cache" >&2
        # Unpacked beside its place and moved in whole: an unpacking cut short leaves no Qt
        # that looks whole.
        staging=$(mktemp -d "$cache/.$name.XXXXXX")
        trap 'rm -rf "$staging"' EXIT
        tar -C "$staging" -xJf "$archive"
        is_qt "$staging/$name" || { echo "$archive holds no $name/lib/cmake/Qt6" >&2; exit 1; }
        rm -f "$stamp"
        rm -rf "${cache:?}/$name"
        mv "$staging/$name" "$cache/$name"
        echo "$archive" >"$stamp"
    fi
    exec 9>&-
    echo "$cache/$name"
}

if [ -n "${TARNWICK_MINGW_QT:-}" ]; then
    if [ -d "$TARNWICK_MINGW_QT" ] && is_qt "$TARNWICK_MINGW_QT"; then
        cd "$TARNWICK_MINGW_QT" && pwd
    elif [ -f "$TARNWICK_MINGW_QT" ]; then
        unpack "$(cd "$(dirname "$TARNWICK_MINGW_QT")" && pwd)/$(basename "$TARNWICK_MINGW_QT")"
    else
        echo "TARNWICK_MINGW_QT=$TARNWICK_MINGW_QT is neither a Qt for MinGW nor its archive" >&2
        exit 1
    fi
elif beside="$(dirname "$project")/shared/toolchains/$name.tar.xz" && [ -f "$beside" ]; then
    unpack "$beside"
elif is_qt "$cache/built/$name"; then
    echo "$cache/built/$name"
else
    echo "No Qt for MinGW: set TARNWICK_MINGW_QT, or build one with scripts/build-mingw-qt.sh" >&2
    echo "(about an hour on two cores)." >&2
    exit 2
fi
