#!/usr/bin/env bash
# Runs the cross-built tests under Wine: on a private Xvfb display (Wine needs one even for
# Qt's offscreen platform) and in a Wine prefix of their own under the build folder, so the
# registry and AppData they write are nobody's. Usage: test-windows.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-windows}" && pwd)

export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
if [ -n "${TARNWICK_REAL_SAVES:-}" ]; then
    real=$(cd "$TARNWICK_REAL_SAVES" && pwd)
    export TARNWICK_REAL_SAVES="Z:${real//\//\\}"
fi

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$display_file")

# A new prefix takes some 15 seconds to set up; it is kept for the next run.
[ -f "$WINEPREFIX/system.reg" ] || "$here/wine-run.sh" wineboot --init
cd "$build" && ctest --output-on-failure -j2 "${@:2}"
