# A headless GNOME Shell of the test's own, driven as the mutter in it is: keys
# and the clipboard through its remote desktop session, windows over AT-SPI.
source "$(dirname "${BASH_SOURCE[0]}")/mutter.sh"

start_compositor() {
    command -v gnome-shell >/dev/null || skip "gnome-shell is not installed"
    start_session_bus
    # GNOME Shell asks the system bus for logind, accounts and the like, and does
    # without them: a bus of its own that nothing answers on.
    start_bus system-bus
    DISPLAY_ENVIRONMENT+=(DBUS_SYSTEM_BUS_ADDRESS="$BUS_ADDRESS")
    spawn_on_display compositor WAYLAND_DEBUG=server \
        gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x1024 --wayland-display "$WAYLAND_SOCKET_NAME"
    wait_socket "$WAYLAND_SOCKET_NAME" ||
        skip "GNOME Shell cannot start here: $(filter_compositor_log <"$COMPOSITOR_LOG" | tail -n 5)"
    export WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME"
    leave_overview
    start_remote_desktop
}

# GNOME Shell's overview, which it shows at start, holds the keyboard focus that
# a new window would take. Waits up to 10 s for the overview to be shown (true)
# or gone (false).
overview_becomes() {
    for _ in $(seq 100); do
        [[ "$(on_display gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
            --method org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive 2>/dev/null)" == "(<$1>,)" ]] &&
            return 0
        sleep 0.1
    done
    return 1
}

# Leaves the overview once GNOME Shell has shown it, as Escape would.
leave_overview() {
    overview_becomes true || true
    on_display gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' >/dev/null ||
        fail "GNOME Shell did not take the overview's state"
    overview_becomes false || fail "GNOME Shell did not leave its overview"
}

# GNOME Shell places the boxes itself, attached to the window or not as its
# settings say: the box titled so is only checked to be shown.
expect_box_centred() {
    wait_window "$1" inactive >/dev/null
}
