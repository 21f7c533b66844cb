#!/usr/bin/env bash
# A command loads no widgets: the program needs QtCore alone, and runs its commands even with
# the window's module gone, while the window then says why it cannot start.
# Usage: check-program-alone.sh TARNWICK
set -uo pipefail
program=$1
status=0
fail() {
    echo "$*"
    status=1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
grep -q '^libQt6Core\.so' <<<"$needed" || fail "the program does not load QtCore: $needed"
! grep -q 'Qt6\(Gui\|Widgets\)' <<<"$needed" || fail "the program loads the widgets: $needed"

cp "$program" "$work/tarnwick"
run() { # program, arguments: prints the exit status, keeps stderr in $work/errors
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 30 "$@" \
        >/dev/null 2>"$work/errors"
    echo $?
}
expected=$(run "$program" get x)
alone=$(run "$work/tarnwick" get x)
[ "$alone" = "$expected" ] ||
    fail "without the window's module, 'get x' ended with $alone, not $expected: $(cat "$work/errors")"
code=$(run "$work/tarnwick" --version)
[ "$code" -ne 0 ] && [ "$code" -ne 124 ] ||
    fail "without the window's module, --version ended with $code"
grep -q "^tarnwick: the window cannot start: .*tarnwick-window" "$work/errors" ||
    fail "without the window's module, the program said: $(cat "$work/errors")"
exit $status
