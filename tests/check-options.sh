#!/usr/bin/env bash
# The options that only answer need no window system: with none to be had (no display, and a
# platform that needs one) each still answers on standard output and ends with 0.
# Usage: check-options.sh TARNWICK
set -uo pipefail
program=$1
status=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
answers() { # option, a line its answer holds
    local output code
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 30 "$program" "$1" 2>"$errors")
    code=$?
    if [ $code -ne 0 ]; then
        echo "$1 ended with $code: $(cat "$errors")"
        status=1
    elif ! grep -qxF -- "$2" <<<"$output"; then
        echo "$1 did not answer '$2' but: $output"
        status=1
    fi
}
answers --version "Tarnwick 1.3.1"
answers --help "Edits the saved games of Ultima I to V. A saved game named here opens in the tab of its game."
answers --help "Usage: tarnwick [options] [FILE...]"
answers --help "  --list-games   Lists each game and the file sizes it accepts."
answers --list-games $'Ultima I\t820'
exit $status
