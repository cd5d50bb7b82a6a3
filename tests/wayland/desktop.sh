# What the mutter and KWin tests share: the program's windows read over AT-SPI,
# keys given through a helper, a name for the compositor's socket.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

WAYLAND_SOCKET_NAME=wayland-pastrel-test

# Waits for the first line of a helper that says "ready" once it can take commands.
# Usage: expect_ready NAME FAILURE
expect_ready() {
    local answer
    read -r -t 30 answer <&"${DRIVER_OUT[$1]}" && [[ "$answer" == ready ]] || fail "$2"
}

# Presses each key through the helper that gives the compositor its keys.
# Usage: keys_through HELPER COMPOSITOR KEY...
keys_through() {
    local helper="$1" compositor="$2" key
    shift 2
    for key in "$@"; do
        [[ "$(ask "$helper" "key $key")" == pressed ]] || fail "$compositor did not take the key $key"
    done
}

# The program's windows titled exactly so: title, 1 when active, text (a box's message).
windows_titled() {
    ask_lines windows windows | awk -F '\t' -v title="$1" '$1 == title'
}

# Waits up to 10 s for the window titled exactly so to be shown and active (or
# shown, with "inactive" after the title); a key sent before the program has
# taken in the focus is lost. Prints its text.
wait_window() {
    local window active=1 wanted="shown and active"
    [[ "${2:-}" == inactive ]] && active=0 wanted=shown
    for _ in $(seq 100); do
        window="$(windows_titled "$1" | awk -F '\t' -v active=$active '$2 >= active' | head -1)"
        if [[ -n "$window" ]]; then
            cut -f 3 <<<"$window"
            return 0
        fi
        sleep 0.1
    done
    fail "no window titled '$1' was $wanted"
}

# Checks that the compositor saw the main window's app_id, in its protocol log.
# libwayland 1.21 (Debian 12) writes an object there as xdg_toplevel@34, 1.23
# (Debian 13) as xdg_toplevel#34.
expect_app_id() {
    local toplevel
    toplevel="$(grep -o 'xdg_toplevel[@#][0-9]*\.set_title("Pastrel")' "$COMPOSITOR_LOG" | tail -1 | cut -d. -f1)"
    [[ -n "$toplevel" ]] || fail "the compositor got no window titled Pastrel"
    grep -q "$toplevel\.set_app_id(\"org\.pastrel\.Pastrel\")" "$COMPOSITOR_LOG" ||
        fail "the window's app_id is not the desktop entry's name"
}

# Starts another program that takes the focus and then the clipboard with TEXT.
start_other_program() {
    spawn_on_display other GDK_BACKEND=wayland /usr/bin/python3 \
        "$(runnable_copy "$WAYLAND_TESTS/other_program.py")" "$1"
    OTHER_PID=$SPAWNED_PID
}

# The compositor's protocol log, which it writes with WAYLAND_DEBUG=server, is
# left out of a failure's report.
filter_compositor_log() {
    grep -v '^\['
}
