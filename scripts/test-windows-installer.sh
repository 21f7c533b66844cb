#!/usr/bin/env bash
# The installer as a player meets it, under Wine in a new prefix of its own. A silent install,
# for the current user and then for everyone on the machine, puts the program, its DLLs and
# plugins and nothing else in its folder, with the Start-menu entry and the "Open with"
# entries. The installed program, on its own DLLs alone, opens a saved game given on its
# command line, saves it back byte for byte (Save pressed from the keyboard on a private Xvfb
# display) and remembers it in the registry. While it runs, the uninstaller refuses and takes
# nothing away; once it is closed, the uninstaller takes all of it away again.
# The saved game is a real Ultima V one when TARNWICK_REAL_SAVES is set.
# Usage: test-windows-installer.sh [BUILD_DIR]   (after scripts/package-windows.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-windows}" && pwd)
setup=$(ls "$build"/dist/tarnwick-*-windows-setup.exe)
work=$(mktemp -d)

fail() {
    echo "installer test: $*" >&2
    exit 1
}

rm -rf "$build/installer-prefix"
# shellcheck source=wine-session.sh
. "$here/wine-session.sh"
wine_session "$build/installer-prefix"
trap 'wine_session_end; rm -rf "$work"' EXIT
# Only the installed folder's DLLs: nothing of the build's Qt on the search path.
wine_program=$(command -v wine || echo /usr/lib/wine/wine64)
wine() { WINEPATH= "$wine_program" "$@"; }
registry() { wine reg query "$@" 2>/dev/null | tr -d '\r'; }
unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_path() { wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }
drive_c=$WINEPREFIX/drive_c
installed_files=$(echo Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libgcc_s_seh-1.dll \
    libstdc++-6.dll libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    tarnwick-cli.exe tarnwick.exe uninstall.exe | tr ' ' '\n' | LC_ALL=C sort)

files_in() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# Installs for MODE (CurrentUser, AllUsers), whose registry is HIVE and whose Start menu is
# START_MENU, checks what it put where, and prints the folder it installed in.
install() {
    local mode=$1 hive=$2 start_menu=$3 location folder extension
    wine "$setup" /S "/$mode"
    wineserver -w
    location=$(registry "$hive\\$uninstall_key" /v InstallLocation | sed -n 's/.*REG_SZ *//p')
    [ -n "$location" ] || fail "$mode: no InstallLocation under $hive\\$uninstall_key"
    folder=$(unix_path "$location")
    [ "$(files_in "$folder")" = "$installed_files" ] ||
        fail "$mode: installed files are: $(files_in "$folder" | tr '\n' ' ')"
    [ -f "$start_menu/Tarnwick.lnk" ] || fail "$mode: no Start-menu entry"
    for extension in U1 ULT SAV GAM; do
        registry "$hive\\Software\\Classes\\.$extension\\OpenWithProgids" |
            grep -q Morvand.Tarnwick.SavedGame || fail "$mode: no Open-with entry for .$extension"
    done
    # The commands' console program answers on its own DLLs.
    wine "$folder/tarnwick-cli.exe" --version 2>/dev/null | tr -d '\r' | grep -qx 'Tarnwick [0-9.]*' ||
        fail "$mode: the installed tarnwick-cli.exe does not tell its version"
    echo "$mode: installed in $location, with its Start-menu and Open-with entries" >&2
    echo "$folder"
}

# While the installed program runs, its files cannot all be removed: the silent uninstaller
# takes nothing away and ends with an error. It runs in place (_?=), as installers and package
# managers run it to wait for it; otherwise it hands over to a copy of itself and ends at once.
refused_while_running() {
    local mode=$1 hive=$2 start_menu=$3 folder=$4 code=0
    wine "$folder/tarnwick.exe" &
    [ -n "$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarnwick' | head -n1)" ] ||
        fail "the installed program showed no window"
    WINEPATH= timeout 120 "$wine_program" "$folder/uninstall.exe" /S "/$mode" \
        "_?=$(windows_path "$folder")" ||
        code=$?
    [ "$code" -ne 124 ] || fail "$mode: the uninstaller did not end within 2 minutes"
    [ "$code" -ne 0 ] || fail "$mode: the uninstaller reported success while the program ran"
    [ "$(files_in "$folder")" = "$installed_files" ] ||
        fail "$mode: while the program ran the uninstaller left only: $(files_in "$folder" | tr '\n' ' ')"
    [ -f "$start_menu/Tarnwick.lnk" ] || fail "$mode: the uninstaller removed the Start-menu entry"
    registry "$hive\\$uninstall_key" /v UninstallString | grep -q uninstall.exe ||
        fail "$mode: the uninstaller removed its own entry while the program ran"
    echo "$mode: while the program ran, the uninstaller ended with $code and removed nothing"
    # Closes the program.
    wineserver -k
    wineserver -w
}

uninstall() {
    local mode=$1 hive=$2 start_menu=$3 folder=$4
    wine "$folder/uninstall.exe" /S "/$mode"
    wineserver -w
    # The uninstaller runs from a copy of itself, which may still be removing files.
    for _ in $(seq 50); do [ ! -e "$folder" ] && break; sleep 0.2; done
    [ ! -e "$folder" ] || fail "$mode: the uninstaller left $(cd "$folder" && find . | tr '\n' ' ')"
    [ ! -e "$start_menu/Tarnwick.lnk" ] || fail "$mode: the uninstaller left the Start-menu entry"
    if registry "$hive\\$uninstall_key" | grep -q . ||
        registry "$hive\\Software\\Classes\\.GAM\\OpenWithProgids" | grep -q Morvand; then
        fail "$mode: the uninstaller left its registry entries"
    fi
    echo "$mode: uninstalled, folder, Start-menu entry and registry entries removed"
}

# The installed program opens the saved game and Save writes the same bytes back.
round_trip() {
    local folder=$1 saved=$work/SAVED.GAM inode window
    if [ -n "${TARNWICK_REAL_SAVES:-}" ]; then
        cp "$(ls "$TARNWICK_REAL_SAVES"/u5/*SAVED.GAM | head -n1)" "$saved"
    else
        head -c 4192 /dev/zero >"$saved"
    fi
    chmod u+w "$saved"
    cp "$saved" "$work/before"
    inode=$(stat -c %i "$saved")
    wine "$folder/tarnwick.exe" "$(windows_path "$saved")" &
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarnwick' | head -n1)
    [ -n "$window" ] || fail "the installed program showed no window"
    # No window manager gives it the keyboard.
    sleep 2
    xdotool windowfocus --sync "$window"
    # From the sheet, the focus goes back over Exit, Set Exe and Reload to Save.
    xdotool key shift+Tab shift+Tab shift+Tab shift+Tab space
    # A save writes a new file in the old one's place.
    for _ in $(seq 50); do [ "$(stat -c %i "$saved")" != "$inode" ] && break; sleep 0.2; done
    [ "$(stat -c %i "$saved")" != "$inode" ] || fail "the installed program did not save"
    cmp "$work/before" "$saved" || fail "the saved game changed on a save without edits"
    echo "The installed program opened $(basename "$saved") and saved it back byte for byte"
    # It remembers the saved game in the registry, in Windows' spelling, and in no file.
    registry 'HKCU\Software\Morvand\Tarnwick' /v 'Ultima V Saved Game Path' |
        grep -qF "$(windows_path "$saved")" || fail "the saved game is not remembered in the registry"
    [ -z "$(find "$drive_c/users" -iname 'Tarnwick.ini' -o -iname 'Tarnwick.conf')" ] ||
        fail "settings were written to a file"
    wineserver -k
    wineserver -w
}

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick'
user_menu="$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
machine_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"

folder=$(install CurrentUser HKCU "$user_menu")
round_trip "$folder"
refused_while_running CurrentUser HKCU "$user_menu" "$folder"
uninstall CurrentUser HKCU "$user_menu" "$folder"

folder=$(install AllUsers HKLM "$machine_menu")
uninstall AllUsers HKLM "$machine_menu" "$folder"
