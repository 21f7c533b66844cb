#!/usr/bin/env bash
# Runs a command on a private X display whose notification area is trayer's, so
# the notification-icon tests have a tray to dock into. Exits 77 (skipped) when
# Xvfb or trayer is missing.
# Usage: with-tray.sh COMMAND [ARGS...]
set -euo pipefail

for tool in Xvfb trayer; do
    if ! command -v "$tool" >/dev/null; then
        echo "with-tray: $tool is not installed; skipped"
        exit 77
    fi
done

work=$(mktemp -d)
xvfbPid=""
trayerPid=""
cleanup() {
    for pid in $trayerPid $xvfbPid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and tells us its number, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfbPid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfbPid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "with-tray: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY

trayer --edge top --align right --widthtype request --height 24 >"$work/trayer.log" 2>&1 &
trayerPid=$!
# The tests wait for the tray to come up themselves; here only make sure trayer runs.
sleep 0.3
kill -0 "$trayerPid" 2>/dev/null ||
    { echo "with-tray: trayer did not start" >&2; cat "$work/trayer.log" >&2; exit 1; }

QT_QPA_PLATFORM=xcb TARNWICK_EXPECT_TRAY=1 "$@"
