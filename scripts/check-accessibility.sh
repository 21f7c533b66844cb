#!/usr/bin/env bash
# Starts Tarnwick on a private X display and session bus with Qt's accessibility on, once per
# game with a saved game of that game on its command line, and reads the tab it opens through
# the AT-SPI bus as a screen reader would, status line included.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/tarnwick}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
status=0
for game in "Ultima I:820" "Ultima II:256" "Ultima III:274" "Ultima IV:502" "Ultima V:4192"; do
    title=${game%%:*}
    saved="$folder/${title// /}.SAV"
    head -c "${game##*:}" /dev/zero >"$saved"
    echo "== $title"
    xvfb-run -a dbus-run-session -- bash -c '
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
        export XDG_CONFIG_HOME="$2" XDG_DATA_HOME="$2"
        /usr/libexec/at-spi-bus-launcher --launch-immediately &
        sleep 1
        "$0" "$1" & app=$!
        sleep 2
        /usr/bin/python3 scripts/check-accessibility.py "$1"; result=$?
        kill $app
        exit $result' "$binary" "$saved" "$folder" || status=1
done
exit $status
