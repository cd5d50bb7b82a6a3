# What the mutter and KWin tests share: a session bus of the display's user, with
# the accessibility bus on it; the program's windows read and its buttons pressed
# over AT-SPI; helper processes that answer commands over a pair of pipes.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

declare -A DRIVER_IN DRIVER_OUT
WAYLAND_SOCKET_NAME=wayland-pastrel-test

# Starts a bus of its own as the display's user, with no service on it but those
# its clients start; BUS_ADDRESS is its address.
# Usage: start_bus NAME
start_bus() {
    spawn_on_display "$1" dbus-daemon --session --nofork --print-address=1
    for _ in $(seq 200); do
        [[ -s "$WORK_DIR/$1.log" ]] && break
        sleep 0.05
    done
    BUS_ADDRESS="$(head -1 "$WORK_DIR/$1.log")"
    [[ -n "$BUS_ADDRESS" ]] || fail "the $1 did not start"
}

# Starts a session bus as the display's user, for the compositor, the program and
# the helpers.
start_session_bus() {
    start_bus session-bus
    # Qt speaks AT-SPI only when a screen reader is announced; tests have none.
    DISPLAY_ENVIRONMENT=(DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
}

# Starts a helper that reads commands on its standard input and answers each on
# its standard output.
# Usage: start_driver NAME COMMAND...
start_driver() {
    local name="$1" in="$WORK_DIR/$1.in" out="$WORK_DIR/$1.out"
    shift
    mkfifo -m 666 "$in" "$out"
    spawn_on_display "$name" sh -c 'in="$1" out="$2" && shift 2 && exec "$@" <"$in" 2>&1 >"$out"' sh "$in" "$out" "$@"
    exec {DRIVER_IN[$name]}>"$in" {DRIVER_OUT[$name]}<"$out"
}

# Waits for the first line of a helper that says "ready" once it can take commands.
# Usage: expect_ready NAME FAILURE
expect_ready() {
    local answer
    read -r -t 30 answer <&"${DRIVER_OUT[$1]}" && [[ "$answer" == ready ]] || fail "$2"
}

# Sends one command to a helper and prints its one-line answer.
ask() {
    local answer
    echo "$2" >&"${DRIVER_IN[$1]}"
    read -r -t 30 answer <&"${DRIVER_OUT[$1]}" || fail "$1 did not answer '$2'"
    echo "$answer"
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

# Sends one command to a helper and prints the lines of its answer, which ends
# with an empty line.
ask_lines() {
    local answer
    echo "$2" >&"${DRIVER_IN[$1]}"
    while read -r -t 30 answer <&"${DRIVER_OUT[$1]}" || fail "$1 did not answer '$2'"; do
        [[ -z "$answer" ]] && return 0
        echo "$answer"
    done
}

start_accessibility() {
    start_driver windows /usr/bin/python3 "$(runnable_copy "$WAYLAND_TESTS/accessible_windows.py")"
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

# Presses a button as a screen reader does: no input event, no change of focus.
# Usage: press_button WINDOW BUTTON
press_button() {
    [[ "$(ask windows "press $1"$'\t'"$2")" == pressed ]] || fail "no button '$2' in window '$1'"
}

# The text in the field named so of the main window.
field() {
    ask_lines windows "fields Pastrel" | awk -F '\t' -v name="$1" '$1 == name { print $2 }'
}

# Checks that the compositor saw the main window's app_id, in its protocol log.
expect_app_id() {
    local toplevel
    toplevel="$(grep -o 'xdg_toplevel@[0-9]*\.set_title("Pastrel")' "$COMPOSITOR_LOG" | tail -1 | cut -d. -f1)"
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
