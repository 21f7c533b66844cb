#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the program, its window's module
# (which the installed program finds), its desktop entry, its icon and its saved games' types
# land where desktops look for them. Usage: check-install.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
status=0
for file in bin/tarnwick libexec/tarnwick/tarnwick-window.so share/applications/tarnwick.desktop \
    share/icons/hicolor/128x128/apps/tarnwick.png share/mime/packages/tarnwick.xml; do
    if [ ! -f "$prefix/$file" ]; then
        echo "not installed: $file"
        status=1
    fi
done
[ -x "$prefix/bin/tarnwick" ] || { echo "bin/tarnwick cannot be run"; status=1; }
# The installed program finds its window's module, which answers --version.
version=$(QT_QPA_PLATFORM=offscreen timeout 30 "$prefix/bin/tarnwick" --version 2>&1)
grep -q '^Tarnwick [0-9]' <<<"$version" || { echo "bin/tarnwick --version said: $version"; status=1; }
grep -qx 'Exec=tarnwick %f' "$prefix/share/applications/tarnwick.desktop" ||
    { echo "the entry does not hand the file to the program"; status=1; }
# A file manager offers Tarnwick for each game's saved game, named in any case, once the
# databases a package's install runs are brought up to date.
if command -v update-mime-database >/dev/null && command -v update-desktop-database >/dev/null &&
    command -v gio >/dev/null; then
    update-mime-database "$prefix/share/mime" 2>/dev/null
    update-desktop-database "$prefix/share/applications"
    # GIO lists only entries whose program is on PATH; nothing of the user's is read.
    export PATH="$prefix/bin:$PATH" XDG_CONFIG_HOME="$prefix/config" \
        XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share:/usr/share"
    mkdir -p "$prefix/saves"
    for name in PLAYER3.U1 Player PARTY.ULT party.sav SAVED.GAM; do
        printf '\001\002\003' > "$prefix/saves/$name" # binary, as a saved game is
        type=$(gio info -a standard::content-type "$prefix/saves/$name" |
            sed -n 's/^ *standard::content-type: //p')
        case "$type" in application/x-ultima?-saved-game) ;; *)
            echo "$name is of type '$type'"; status=1; continue ;;
        esac
        offered=$(gio mime "$type")
        [[ $offered == *tarnwick.desktop* ]] || { echo "nothing offers Tarnwick for $name"; status=1; }
    done
fi
exit $status
