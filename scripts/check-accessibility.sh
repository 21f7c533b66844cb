#!/usr/bin/env bash
# Starts Tarnwick on a private X display and session bus with Qt's accessibility on, with an
# Ultima I saved game on its command line, then reads its first tab through the AT-SPI bus
# as a screen reader would, status line included.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/tarnwick}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
head -c 820 /dev/zero >"$folder/PLAYER1.U1"
exec xvfb-run -a dbus-run-session -- bash -c '
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 XDG_CONFIG_HOME="$2" XDG_DATA_HOME="$2"
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 1
    "$0" "$1" & app=$!
    sleep 2
    /usr/bin/python3 scripts/check-accessibility.py "$1"; status=$?
    kill $app
    exit $status' "$binary" "$folder/PLAYER1.U1" "$folder"
