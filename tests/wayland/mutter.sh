# A headless mutter of the test's own: keys and the clipboard through its remote
# desktop session, which leaves the keyboard focus where it is (wl-paste on mutter
# would map a window and take the focus), windows over AT-SPI.
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

start_compositor() {
    command -v mutter >/dev/null || skip "mutter is not installed"
    start_session_bus
    # Its protocol and placement logs tell which window the program made and where
    # mutter placed each.
    spawn_on_display compositor WAYLAND_DEBUG=server MUTTER_DEBUG=placement MUTTER_VERBOSE=1 \
        mutter --headless --wayland --no-x11 --virtual-monitor 1280x800 --wayland-display "$WAYLAND_SOCKET_NAME"
    wait_socket "$WAYLAND_SOCKET_NAME" ||
        skip "mutter cannot start here: $(filter_compositor_log <"$COMPOSITOR_LOG" | tail -n 5)"
    export WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME"
    start_remote_desktop
}

# Starts the remote desktop session of the mutter on the session bus, then the
# windows' reader.
start_remote_desktop() {
    start_driver remote /usr/bin/python3 "$(runnable_copy "$WAYLAND_TESTS/mutter_remote.py")"
    expect_ready remote "mutter's remote desktop session did not start"
    # mutter adds its virtual keyboard at the first key and loses that key.
    keys Shift_L
    start_accessibility
}

keys() {
    keys_through remote mutter "$@"
}

clipboard_types() {
    ask_lines remote types
}

clipboard_bytes() {
    local read="$WORK_DIR/home/read"
    [[ "$(ask remote "read $1 $read")" == read ]] || return 1
    cat "$read"
}

# Checks that mutter centred the box titled so, which has the focus and so is the
# window it placed last, over the window it is transient for. Nothing but its
# placement log tells where mutter put a window; the log names a window by its
# number, W1, and from mutter 48 on with its title after it, W1 (Error).
expect_box_centred() {
    local placed
    placed="$(grep -o 'PLACEMENT: Placing window W[0-9]*' "$COMPOSITOR_LOG" | tail -1 | cut -d' ' -f4)"
    grep -Eq "PLACEMENT: Centered window $placed( \(.*\))? over transient parent" "$COMPOSITOR_LOG" ||
        fail "mutter did not centre the box '$1' over the window"
}
