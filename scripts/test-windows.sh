#!/usr/bin/env bash
# Runs the cross-built tests under Wine: on a private Xvfb display (Wine needs one even for
# Qt's offscreen platform) and in a Wine prefix of their own under the build folder, so the
# registry and AppData they write are nobody's. Usage: test-windows.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-windows}" && pwd)

# shellcheck source=wine-session.sh
. "$here/wine-session.sh"
wine_session "$build/wineprefix"
if [ -n "${TARNWICK_REAL_SAVES:-}" ]; then
    real=$(cd "$TARNWICK_REAL_SAVES" && pwd)
    export TARNWICK_REAL_SAVES="Z:${real//\//\\}"
fi
cd "$build" && ctest --output-on-failure -j2 "${@:2}"
