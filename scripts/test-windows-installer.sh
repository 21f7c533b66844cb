#!/usr/bin/env bash
# The installer as a player meets it, under Wine in a new prefix of its own. A silent install,
# for the current user and then for everyone on the machine, puts the program, its DLLs and
# plugins and nothing else in its folder, with the Start-menu entry, the "Open with" entries
# and the entry in Apps & features, and starts nothing. Installed by hand, Enter through its
# pages from the welcome page on, the last page's "Run Tarnwick" starts the program. The
# installed program, on its own DLLs alone, opens a saved game given on its command line, saves
# it back byte for byte (Save pressed from the keyboard on a private Xvfb display) and
# remembers it in the registry. While it runs, or while another program holds its files, the
# uninstaller ends with an error and keeps itself and its entry; an uninstaller of Tarnwick not
# installed for this user removes nothing. Otherwise each uninstaller takes away all of its own
# install and nothing of another, however it is started: from Apps & features, double-clicked,
# or /S with the wrong mode or none.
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
# Wine's reg tells a missing key on its standard output: only its exit code says.
key_exists() { wine reg query "$1" >/dev/null 2>&1; }
unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_path() { wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }
drive_c=$WINEPREFIX/drive_c
installed_files=$(echo Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libgcc_s_seh-1.dll \
    libstdc++-6.dll libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    tarnwick-cli.exe tarnwick.exe uninstall.exe | tr ' ' '\n' | LC_ALL=C sort)

files_in() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# Checks that MODE (CurrentUser, AllUsers), whose registry is HIVE and whose Start menu is
# START_MENU, is installed in FOLDER, with all of its entries.
installed() {
    local mode=$1 hive=$2 start_menu=$3 folder=$4 extension
    [ "$(files_in "$folder")" = "$installed_files" ] ||
        fail "$mode: installed files are: $(files_in "$folder" | tr '\n' ' ')"
    [ -f "$start_menu/Tarnwick.lnk" ] || fail "$mode: no Start-menu entry"
    for extension in U1 ULT SAV GAM; do
        registry "$hive\\Software\\Classes\\.$extension\\OpenWithProgids" |
            grep -q Morvand.Tarnwick.SavedGame || fail "$mode: no Open-with entry for .$extension"
    done
    registry "$hive\\Software\\Classes\\Morvand.Tarnwick.SavedGame\\shell\\open\\command" |
        grep -q tarnwick.exe || fail "$mode: no file type for saved games"
    registry "$hive\\$uninstall_key" /v UninstallString | grep -q uninstall.exe ||
        fail "$mode: no entry in Apps & features"
}

# Checks that nothing of MODE's install in FOLDER is left.
removed() {
    local mode=$1 hive=$2 start_menu=$3 folder=$4 key extension
    # The uninstaller runs from a copy of itself, which may still be removing files.
    for _ in $(seq 300); do [ ! -e "$folder" ] && break; sleep 0.2; done
    [ ! -e "$folder" ] || fail "$mode: the uninstaller left $(cd "$folder" && find . | tr '\n' ' ')"
    [ ! -e "$start_menu/Tarnwick.lnk" ] || fail "$mode: the uninstaller left the Start-menu entry"
    for key in "$uninstall_key" 'Software\Classes\Morvand.Tarnwick.SavedGame' \
        'Software\Classes\Applications\tarnwick.exe'; do
        ! key_exists "$hive\\$key" || fail "$mode: the uninstaller left $hive\\$key"
    done
    for extension in U1 ULT SAV GAM; do
        [[ "$(registry "$hive\\Software\\Classes\\.$extension\\OpenWithProgids")" != *Morvand* ]] ||
            fail "$mode: the uninstaller left the Open-with entry for .$extension"
    done
}

# The folder the install of MODE in HIVE names in Apps & features.
location() {
    local location
    location=$(registry "$2\\$uninstall_key" /v InstallLocation | sed -n 's/.*REG_SZ *//p')
    [ -n "$location" ] || fail "$1: no InstallLocation under $2\\$uninstall_key"
    unix_path "$location"
}

# Installs MODE silently, checks what it put where, and prints the folder it installed in.
install() {
    local mode=$1 hive=$2 start_menu=$3 folder
    wine "$setup" /S "/$mode"
    # Nothing is left running: a silent install starts no program.
    timeout 60 wineserver -w || fail "$mode: a program still runs after the silent install"
    folder=$(location "$mode" "$hive")
    installed "$mode" "$hive" "$start_menu" "$folder"
    # The commands' console program answers on its own DLLs.
    wine "$folder/tarnwick-cli.exe" --version 2>/dev/null | tr -d '\r' | grep -qx 'Tarnwick [0-9.]*' ||
        fail "$mode: the installed tarnwick-cli.exe does not tell its version"
    echo "$mode: installed in $folder, with its Start-menu, Open-with and Apps & features entries" >&2
    echo "$folder"
}

# Enter through the installer's pages for the current user, from the welcome page to the last,
# whose "Run Tarnwick" is ticked: the program starts. Prints the folder it installed in.
install_by_hand() {
    local window program folder
    wine "$setup" /CurrentUser &
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarnwick Setup$' |
        head -n1) || true
    [ -n "$window" ] || fail "the installer showed no window"
    # Enter goes on from each page, and does nothing while the files are copied.
    for _ in $(seq 120); do
        program=$(xdotool search --onlyvisible --name '^Tarnwick \(Version' | head -n1) || true
        [ -n "$program" ] && break
        timeout 10 xdotool windowfocus --sync "$window" key Return 2>/dev/null || true
        sleep 1
    done
    [ -n "$program" ] || fail "Run Tarnwick on the installer's last page started no program"
    wineserver -k
    wineserver -w
    folder=$(location CurrentUser HKCU)
    installed CurrentUser HKCU "$user_menu" "$folder"
    echo "CurrentUser: installed by hand in $folder; its last page started the program" >&2
    echo "$folder"
}

# The uninstaller runs in place (_?=), as installers and package managers run it to wait for it
# and to learn how it ended; otherwise it hands over to a copy of itself and ends at once.
uninstall_in_place() {
    local folder=$1 code=0
    shift
    WINEPATH= timeout 120 "$wine_program" "$folder/uninstall.exe" "$@" "_?=$(windows_path "$folder")" ||
        code=$?
    [ "$code" -ne 124 ] || fail "the uninstaller did not end within 2 minutes"
    echo "$code"
}

# While the installed program runs, its files cannot all be removed: the silent uninstaller
# takes nothing away and ends with an error.
refused_while_running() {
    local mode=$1 hive=$2 start_menu=$3 folder=$4 code
    wine "$folder/tarnwick.exe" &
    [ -n "$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarnwick' | head -n1)" ] ||
        fail "the installed program showed no window"
    code=$(uninstall_in_place "$folder" /S "/$mode")
    [ "$code" -ne 0 ] || fail "$mode: the uninstaller reported success while the program ran"
    installed "$mode" "$hive" "$start_menu" "$folder"
    echo "$mode: while the program ran, the uninstaller ended with $code and removed nothing"
    # Closes the program.
    wineserver -k
    wineserver -w
}

# While another program holds some of Tarnwick's files (the commands' program, waiting on its
# input), the uninstaller removes what it can, ends with an error and keeps itself and its
# entry in Apps & features, to be run again.
refused_while_held() {
    local mode=$1 hive=$2 start_menu=$3 folder=$4 holder code
    mkfifo "$work/input"
    WINEDEBUG=+loaddll WINEPATH= "$wine_program" "$folder/tarnwick-cli.exe" import - "$work/none" \
        <"$work/input" >/dev/null 2>"$work/holder.log" &
    holder=$!
    exec 7>"$work/input"
    for _ in $(seq 300); do grep -q 'Qt6Core.dll' "$work/holder.log" && break; sleep 0.2; done
    grep -q 'Qt6Core.dll' "$work/holder.log" || fail "the commands' program did not start"
    # Not holding the holder's input open.
    code=$(uninstall_in_place "$folder" /S 7>&-)
    [ "$code" -ne 0 ] || fail "$mode: the uninstaller reported success while its files were held"
    [ -f "$folder/tarnwick-cli.exe" ] || fail "$mode: the uninstaller removed a held file"
    [ -f "$folder/uninstall.exe" ] || fail "$mode: the uninstaller removed itself while held"
    registry "$hive\\$uninstall_key" /v UninstallString | grep -q uninstall.exe ||
        fail "$mode: the uninstaller removed its own entry while its files were held"
    echo "$mode: while its files were held, the uninstaller ended with $code and kept its entry"
    # The holder reads the end of its input and ends.
    exec 7>&-
    wait "$holder" || true
    wineserver -w
}

# Tarnwick that another user installed, or whose entry in Apps & features is gone, is not this
# user's to take away: its uninstaller removes nothing and ends with an error.
refused_for_another_user() {
    local mode=$1 hive=$2 start_menu=$3 folder=$4 code
    wine reg delete "$hive\\$uninstall_key" /f >/dev/null 2>&1
    code=$(uninstall_in_place "$folder" /S)
    [ "$code" -ne 0 ] || fail "$mode: an uninstaller without its entry reported success"
    [ "$(files_in "$folder")" = "$installed_files" ] ||
        fail "$mode: an uninstaller without its entry left only: $(files_in "$folder" | tr '\n' ' ')"
    [ -f "$start_menu/Tarnwick.lnk" ] ||
        fail "$mode: an uninstaller without its entry removed the Start-menu entry"
    key_exists "$hive\\Software\\Classes\\Morvand.Tarnwick.SavedGame" ||
        fail "$mode: an uninstaller without its entry removed the file type for saved games"
    echo "$mode: without its entry, the uninstaller ended with $code and removed nothing"
}

# Runs FOLDER's uninstaller with ARGUMENTS and checks that it took away MODE's install.
uninstall() {
    local mode=$1 hive=$2 start_menu=$3 folder=$4
    shift 4
    wine "$folder/uninstall.exe" "$@"
    wineserver -w
    removed "$mode" "$hive" "$start_menu" "$folder"
    echo "$mode: uninstall.exe $*: folder, Start-menu and registry entries removed"
}

# Double-clicked, the uninstaller asks first; Enter confirms.
uninstall_by_hand() {
    local mode=$1 hive=$2 start_menu=$3 folder=$4 window
    wine "$folder/uninstall.exe" &
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tarnwick Uninstall' |
        head -n1) || true
    [ -n "$window" ] || fail "$mode: the uninstaller showed no window"
    sleep 2
    xdotool windowfocus --sync "$window" key Return
    removed "$mode" "$hive" "$start_menu" "$folder"
    # Closes its last page.
    wineserver -k
    wineserver -w
    echo "$mode: uninstall.exe double-clicked: folder, Start-menu and registry entries removed"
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
uninstall CurrentUser HKCU "$user_menu" "$folder" /S

# One install of each kind at once: each uninstaller takes away its own.
user_folder=$(install_by_hand)
machine_folder=$(install AllUsers HKLM "$machine_menu")
uninstall_by_hand CurrentUser HKCU "$user_menu" "$user_folder"
installed AllUsers HKLM "$machine_menu" "$machine_folder"
uninstall AllUsers HKLM "$machine_menu" "$machine_folder" /S /CurrentUser

# Run again as Apps & features runs it, the uninstaller finishes what a held file stopped.
folder=$(install CurrentUser HKCU "$user_menu")
refused_while_held CurrentUser HKCU "$user_menu" "$folder"
uninstall CurrentUser HKCU "$user_menu" "$folder" /CurrentUser /S

folder=$(install CurrentUser HKCU "$user_menu")
refused_for_another_user CurrentUser HKCU "$user_menu" "$folder"
