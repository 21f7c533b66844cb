#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the program, its desktop
# entry and its icon land where desktops look for them. Usage: check-install.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
status=0
for file in bin/tarnwick share/applications/tarnwick.desktop \
    share/icons/hicolor/128x128/apps/tarnwick.png; do
    if [ ! -f "$prefix/$file" ]; then
        echo "not installed: $file"
        status=1
    fi
done
[ -x "$prefix/bin/tarnwick" ] || { echo "bin/tarnwick cannot be run"; status=1; }
grep -qx 'Exec=tarnwick %f' "$prefix/share/applications/tarnwick.desktop" ||
    { echo "the entry does not hand the file to the program"; status=1; }
exit $status
