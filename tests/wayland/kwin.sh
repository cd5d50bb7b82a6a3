# A headless KWin of the test's own: keys through its fake input, the
# clipboard read by wl-paste over data control (which takes no focus), windows
# over AT-SPI, their frames from KWin's scripting.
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
    start_driver frames /usr/bin/python3 "$(runnable_copy "$WAYLAND_TESTS/kwin_frames.py")"
    start_accessibility
}

keys() {
    keys_through input KWin "$@"
}

# Prints the frame of each window titled so, "x y width height" a line, as KWin
# holds it.
frames_titled() {
    ask_lines frames "frames $1"
}

# Checks that KWin placed the box titled so centred over the main window, to
# within 2 px: without the Breeze decoration (a package KWin only recommends)
# KWin's centring was seen 1.5 px off.
expect_box_centred() {
    local window box
    read -r -a window <<<"$(frames_titled Pastrel)"
    read -r -a box <<<"$(frames_titled "$1")"
    [[ ${#window[@]} -eq 4 && ${#box[@]} -eq 4 ]] || fail "KWin told no frames of the window and box '$1'"
    local dx=$((2 * box[0] + box[2] - 2 * window[0] - window[2]))
    local dy=$((2 * box[1] + box[3] - 2 * window[1] - window[3]))
    ((dx * dx <= 16 && dy * dy <= 16)) ||
        fail "box '$1' at ${box[*]} is not centred over the window at ${window[*]}"
}
