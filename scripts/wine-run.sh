#!/usr/bin/env bash
# Runs a cross-built program under 64-bit Wine, with the Qt and MinGW runtime DLLs on its
# path. ctest calls it for every Windows test; scripts/test-windows.sh sets up the display
# and the Wine prefix around it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
windows_path() { echo "Z:${1//\//\\}"; }
if [ -z "${TARNWICK_WINEPATH:-}" ]; then
    qt=$("$here/find-mingw-qt.sh")
    runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    threads=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
    TARNWICK_WINEPATH="$(windows_path "$qt/bin");$(windows_path "$runtime");$(windows_path "$threads")"
fi
export WINEPATH=$TARNWICK_WINEPATH
export WINEDEBUG=${WINEDEBUG:--all}
# Qt's offscreen platform draws with the font files of one folder; Wine's own are those its
# Windows programs see. Wine passes QT_* variables on only when they are spelt WINEQT_*.
export WINEQT_QPA_FONTDIR=${WINEQT_QPA_FONTDIR:-$(windows_path /usr/share/wine/fonts)}
# No Mono or Gecko: a program of ours never needs them, and Wine would offer to fetch them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
wine=$(command -v wine || echo /usr/lib/wine/wine64)
exec "$wine" "$@"
