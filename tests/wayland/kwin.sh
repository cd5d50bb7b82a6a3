# A headless KWin of the test's own: keys and clicks through its fake input, the
# clipboard read by wl-paste over data control (which takes no focus), windows
# over AT-SPI.
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

start_compositor() {
    local kwin
    kwin="$(command -v kwin_wayland)" || skip "kwin_wayland is not installed"
    start_session_bus
    # Debian's kwin_wayland carries a file capability that a process may not be
    # allowed to gain (it then fails to start); a copy has none and runs, and it
    # keeps the name it needs to find its Qt platform.
    kwin="$(runnable_copy "$kwin")"
    spawn_on_display compositor WAYLAND_DEBUG=server KWIN_COMPOSE=Q KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        "$kwin" --virtual --no-lockscreen --no-global-shortcuts --no-kactivities \
        --socket "$WAYLAND_SOCKET_NAME" --width 1280 --height 800
    wait_socket "$WAYLAND_SOCKET_NAME" ||
        skip "KWin cannot start here: $(filter_compositor_log <"$COMPOSITOR_LOG" | tail -n 5)"
    export WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME"
    : "${FAKE_INPUT:?FAKE_INPUT must name the input tool}"
    start_driver input "$(runnable_copy "$FAKE_INPUT")"
    expect_ready input "KWin's fake input did not start"
    start_accessibility
}

keys() {
    local key
    for key in "$@"; do
        [[ "$(ask input "key $key")" == pressed ]] || fail "KWin did not take the key $key"
    done
}
