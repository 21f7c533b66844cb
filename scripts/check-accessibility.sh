#!/usr/bin/env bash
# Starts Tarnwick on a private X display and session bus with Qt's accessibility on, once per
# game with a saved game of that game on its command line, and reads the tab it opens through
# the AT-SPI bus as a screen reader would, status line and the list of changes included. The
# games, and the size of the saved game made for each, are the program's own list
# (tarnwick --list-games).
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/tarnwick}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mapfile -t games < <(QT_QPA_PLATFORM=offscreen "$binary" --list-games)
if [ ${#games[@]} -eq 0 ]; then
    echo "$binary listed no games" >&2
    exit 1
fi
status=0
for game in "${games[@]}"; do
    IFS=$'\t' read -r title sizes <<<"$game"
    saved="$folder/${title// /}.SAV"
    head -c "${sizes%% *}" /dev/zero >"$saved"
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
