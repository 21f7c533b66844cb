#!/usr/bin/env bash
# Installs the Debian package with apt on this machine, checks that its files and the desktop's
# databases have it, starts the installed program offscreen until its window is first drawn
# (TARNWICK_QUIT_AFTER_SHOW, as the test tarnwick.StartsAndQuits does), checks --version, then
# removes the package and checks that nothing of it is left under /usr.
# Usage: check-package-linux.sh DEB   (as root, else through sudo)
set -uo pipefail
deb=$(realpath "$1")
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Waits for another apt, within bounds, rather than failing at once or hanging.
aptGet() {
    DEBIAN_FRONTEND=noninteractive timeout 100 $sudo apt-get -y -qq \
        -o DPkg::Lock::Timeout=60 --no-install-recommends "$@" >/dev/null
}
state() { dpkg-query -W -f='${db:Status-Status}' tarnwick 2>/dev/null; }

# A package installed by someone else is theirs: this check would take it away.
case "$(state)" in "" | not-installed) ;; *)
    echo "check-package-linux: a tarnwick package is installed already; remove it first" >&2
    exit 1 ;;
esac
status=0
fail() {
    echo "check-package-linux: $*" >&2
    status=1
}
work=$(mktemp -d)
cleanup() {
    case "$(state)" in "" | not-installed) ;; *) aptGet purge tarnwick ;; esac
    rm -rf "$work"
}
trap cleanup EXIT

# Its files and the folders that are its own (the ones shared with other packages stay).
mapfile -t files < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}')
leftovers() {
    for file in "${files[@]}" /usr/share/doc/tarnwick; do
        [ ! -e "$file" ] || echo "$file"
    done
    # What another install (cmake --install under /usr/local) put there is not the package's.
    find /usr -path /usr/local -prune -o -ipath '*tarnwick*' -print
}
mime=/usr/share/mime/application/x-ultima4-saved-game.xml
desktopCache=/usr/share/applications/mimeinfo.cache
[ -z "$(leftovers)" ] || { fail "before installing, /usr already holds: $(leftovers)"; exit 1; }

aptGet install "$deb" || { fail "apt could not install $deb"; exit 1; }
for file in "${files[@]}"; do
    [ -e "$file" ] || fail "not installed: $file"
done
# dpkg's triggers bring the desktop's databases up to date: file managers and menus know it.
[ -f "$mime" ] || fail "the saved games' types are not in the MIME database"
grep -q 'tarnwick\.desktop' "$desktopCache" 2>/dev/null ||
    fail "the desktop database does not offer Tarnwick for its saved games"

# The installed program, on settings of its own, shows its window and ends.
mkdir -m 700 "$work/runtime"
run() {
    HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
        XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen timeout 60 /usr/bin/tarnwick "$@"
}
TARNWICK_QUIT_AFTER_SHOW=1 run 2>"$work/errors" ||
    fail "the installed program showed no window: $(cat "$work/errors")"
expected="Tarnwick $(dpkg-deb -f "$deb" Version)"
version=$(run --version 2>&1)
[ "$version" = "$expected" ] || fail "--version answered '$version', not '$expected'"

aptGet remove tarnwick || fail "apt could not remove tarnwick"
left=$(leftovers)
[ -z "$left" ] || fail "left after removal: $left"
[ ! -e "$mime" ] || fail "the saved games' types stay in the MIME database"
! grep -q 'tarnwick\.desktop' "$desktopCache" 2>/dev/null ||
    fail "the desktop database still offers Tarnwick"
exit $status
