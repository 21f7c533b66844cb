#!/usr/bin/env bash
# tarnwick-cli.exe under Wine: --version and --help answer on standard output, a command's exit
# status reaches the caller (1 for a file it cannot read, 2 for a command line it cannot use),
# and anything else gets the usage on standard error and 2. Usage: check-cli-windows.sh WINE_RUN TARNWICK_CLI
set -uo pipefail
wineRun=$1
program=$2
status=0
fail() {
    echo "$*"
    status=1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { # arguments: prints the exit status; the output goes to $work/out and $work/errors
    timeout 120 "$wineRun" "$program" "$@" >"$work/output" 2>"$work/errors"
    echo $?
    tr -d '\r' <"$work/output" >"$work/out"
}
code=$(run --version)
[ "$code" -eq 0 ] && grep -qx 'Tarnwick 1.3.1' "$work/out" ||
    fail "--version ended with $code and said: $(cat "$work/out" "$work/errors")"
code=$(run --help)
[ "$code" -eq 0 ] && grep -q 'tarnwick-cli COMMAND --help for each' "$work/out" ||
    fail "--help ended with $code and said: $(cat "$work/out" "$work/errors")"
code=$(run get x)
[ "$code" -eq 2 ] || fail "'get x' ended with $code: $(cat "$work/errors")"
code=$(run get "$work/no such file" gold)
[ "$code" -eq 1 ] && grep -q 'cannot be read' "$work/errors" ||
    fail "'get' of a missing file ended with $code: $(cat "$work/errors")"
code=$(run)
[ "$code" -eq 2 ] && grep -q 'COMMAND' "$work/errors" ||
    fail "no command ended with $code and said: $(cat "$work/out" "$work/errors")"
exit $status
