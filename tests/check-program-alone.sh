#!/usr/bin/env bash
# A command loads no widgets: the program needs QtCore alone, and runs its commands and answers
# --version even with the window's module gone, while the window then says why it cannot start.
# A file in the module's place that is no module is named for what it is: the dynamic loader
# would hang on a pipe, fault on a library cut short, and run another library's code.
# Usage: check-program-alone.sh TARNWICK
set -uo pipefail
program=$1
module=$(dirname "$program")/tarnwick-window.so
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
run() { # program, arguments: prints the exit status, keeps stdout and stderr in $work
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 30 "$@" \
        >"$work/output" 2>"$work/errors"
    echo $?
}
expected=$(run "$program" get x)
alone=$(run "$work/tarnwick" get x)
[ "$alone" = "$expected" ] ||
    fail "without the window's module, 'get x' ended with $alone, not $expected: $(cat "$work/errors")"
code=$(run "$work/tarnwick" --version)
[ "$code" -eq 0 ] && grep -qx "Tarnwick 1.3.1" "$work/output" ||
    fail "without the window's module, --version ended with $code: $(cat "$work/output" "$work/errors")"
code=$(run "$work/tarnwick")
[ "$code" -eq 1 ] && grep -q "^tarnwick: the window cannot start: .*tarnwick-window" "$work/errors" ||
    fail "without the window's module, the window ended with $code: $(cat "$work/errors")"

# Something else in the module's place: what it is, said in one line, and exit status 1.
placed=$work/tarnwick-window.so
other=$(ldd "$program" | sed -n 's/.*libQt6Core\.so[^ ]* => \([^ ]*\).*/\1/p')
for case in "cut short" "named pipe" "another library" "folder"; do
    rm -rf "$placed"
    case $case in
    "cut short") head -c 100000 "$module" >"$placed"; says="is cut short: it has 100000 bytes of the" ;;
    "named pipe") mkfifo "$placed"; says="is a named pipe" ;;
    "another library") cp "$other" "$placed"; says="is another library: it holds no TarnwickWindowMain" ;;
    "folder") mkdir "$placed"; says="is a folder" ;;
    esac
    code=$(run "$work/tarnwick")
    [ "$code" -eq 1 ] && [ "$(wc -l <"$work/errors")" -eq 1 ] &&
        [[ "$(cat "$work/errors")" == "tarnwick: the window cannot start: $placed $says"* ]] ||
        fail "with a $case in the module's place, the window ended with $code: $(cat "$work/errors")"
done
exit $status
