#!/usr/bin/env bash
# Starts Tarnwick on a private X display and session bus with Qt's accessibility on,
# then reads its first tab through the AT-SPI bus as a screen reader would.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/tarnwick}
exec xvfb-run -a dbus-run-session -- bash -c '
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 1
    "$0" & app=$!
    sleep 2
    /usr/bin/python3 scripts/check-accessibility.py; status=$?
    kill $app
    exit $status' "$binary"
