# Sourced by the Windows test scripts: a private Xvfb display (Wine needs one even for Qt's
# offscreen platform) and the Wine prefix named by $1, set up on first use (some 15 seconds)
# and kept. Both the display and Wine's server end with the calling script, through
# wine_session_end, which a script with its own clean-up calls from its own trap.
wine_session() {
    export WINEPREFIX=$1
    export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    wine_session_display=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$wine_session_display" 2>/dev/null &
    wine_session_xvfb=$!
    trap wine_session_end EXIT
    for _ in $(seq 50); do [ -s "$wine_session_display" ] && break; sleep 0.1; done
    export DISPLAY=:$(head -n1 "$wine_session_display")
    [ -f "$WINEPREFIX/system.reg" ] || "$(dirname "${BASH_SOURCE[0]}")/wine-run.sh" wineboot --init
}

wine_session_end() {
    wineserver -k 2>/dev/null || true
    kill "$wine_session_xvfb" 2>/dev/null || true
    rm -f "$wine_session_display"
}
