# Helpers for driving the real program natively on Wayland, as a user would, on a
# headless compositor of the test's own. Sourced by each compositor's helpers
# (sway.sh, mutter.sh, kwin.sh); PASTREL is the program under test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/common.sh"
WAYLAND_TESTS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

WAYLAND_PIDS=()
WORK_DIR="$(mktemp -d)"
chmod 755 "$WORK_DIR"
RUNTIME_DIR="$WORK_DIR/runtime"
BIN_DIR="$WORK_DIR/bin"
mkdir -m 700 "$RUNTIME_DIR" "$WORK_DIR/home"
mkdir -m 755 "$BIN_DIR"
COMPOSITOR_LOG="$WORK_DIR/compositor.log"

# Compositors refuse to run as root or should not, so as root everything on the
# display runs as nobody.
AS_USER=()
if [[ "$(id -u)" -eq 0 ]]; then
    chown nobody:nogroup "$RUNTIME_DIR" "$WORK_DIR/home"
    AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

cleanup() {
    local pid
    for pid in "${WAYLAND_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${WAYLAND_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$WORK_DIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    show_program_output
    if [[ -s "$COMPOSITOR_LOG" ]]; then
        echo "--- the compositor's log:" >&2
        filter_compositor_log <"$COMPOSITOR_LOG" | tail -n 20 >&2
    fi
    exit 1
}

# The compositor's log as a failure shows it; a compositor's helpers may leave out
# what is only noise there.
filter_compositor_log() {
    cat
}

# Copies a program the display's user runs into the work folder and prints the
# copy's path.
runnable_copy() {
    copy_for_user "$BIN_DIR" "$1" "${AS_USER[@]}"
}

# Variables that each command on the display gets, NAME=VALUE.
DISPLAY_ENVIRONMENT=()

# Runs a command on the test's display, as the display's user.
on_display() {
    "${AS_USER[@]}" env -u DISPLAY HOME="$WORK_DIR/home" XDG_RUNTIME_DIR="$RUNTIME_DIR" \
        ${WAYLAND_DISPLAY:+WAYLAND_DISPLAY="$WAYLAND_DISPLAY"} "${DISPLAY_ENVIRONMENT[@]}" "$@"
}

# Starts a command on the display in the background, its output in a log of the
# work folder; SPAWNED_PID is the command's own process, so it can be ended.
spawn_on_display() {
    local log="$WORK_DIR/$1.log"
    shift
    # Made here, not by the background redirection, so that a wait reading the
    # log finds it from the first look.
    : >"$log"
    (exec "${AS_USER[@]}" env -u DISPLAY HOME="$WORK_DIR/home" XDG_RUNTIME_DIR="$RUNTIME_DIR" \
        ${WAYLAND_DISPLAY:+WAYLAND_DISPLAY="$WAYLAND_DISPLAY"} "${DISPLAY_ENVIRONMENT[@]}" "$@" >"$log" 2>&1) &
    SPAWNED_PID=$!
    WAYLAND_PIDS+=("$SPAWNED_PID")
}

# Waits up to 10 s for the compositor to make its socket NAME in the runtime folder.
wait_socket() {
    for _ in $(seq 200); do
        [[ -S "$RUNTIME_DIR/$1" ]] && return 0
        sleep 0.05
    done
    return 1
}

# Copies the program with its Wayland module (PASTREL_WAYLAND_MODULE), which it
# finds by the module's place relative to the program; prints the program's copy.
runnable_program_copy() {
    : "${PASTREL_WAYLAND_MODULE:?PASTREL_WAYLAND_MODULE must name the Wayland module of the program}"
    local module
    module="$BIN_DIR/$(realpath --relative-to="$(dirname "$PASTREL")" "$PASTREL_WAYLAND_MODULE")"
    mkdir -p -m 755 "$(dirname "$module")"
    install -m 644 "$PASTREL_WAYLAND_MODULE" "$module"
    runnable_copy "$PASTREL"
}

# Starts the program in $WORK_DIR/run, where the test puts its E-mails.txt.
start_pastrel() {
    : "${PASTREL:?PASTREL must name the program to test}"
    [[ "$PASTREL" == "$BIN_DIR"/* ]] || PASTREL="$(runnable_program_copy)"
    mkdir -p "$WORK_DIR/run"
    chmod 755 "$WORK_DIR/run"
    cd "$WORK_DIR/run"
    spawn_on_display pastrel QT_QPA_PLATFORM=wayland "$PASTREL"
    cd - >/dev/null
    PASTREL_PID=$SPAWNED_PID
}

address_file() {
    mkdir -p "$WORK_DIR/run"
    echo "$WORK_DIR/run/E-mails.txt"
}

# The types on offer, one a line, and the bytes of one of them, read by wl-paste;
# a compositor's helpers may read them otherwise.
clipboard_types() {
    on_display wl-paste --list-types
}
clipboard_bytes() {
    on_display wl-paste --no-newline --type "$1"
}

# Waits up to 10 s for the window titled so to go; each compositor's helpers
# tell its windows_titled.
wait_no_window() {
    for _ in $(seq 200); do
        [[ -z "$(windows_titled "$1")" ]] && return 0
        sleep 0.05
    done
    fail "window '$1' is still there"
}

# Compares every type on offer byte for byte with a file: text/plain;charset=utf-8
# with TEXT (BYTES when not given), any other with BYTES.
# Usage: expect_clipboard BYTES [TEXT]
expect_clipboard() {
    local bytes="$1" text="${2:-$1}" type expected
    clipboard_types >"$WORK_DIR/types" || fail "found no clipboard"
    while IFS= read -r type; do
        expected="$bytes"
        [[ "$type" == 'text/plain;charset=utf-8' ]] && expected="$text"
        clipboard_bytes "$type" >"$WORK_DIR/clipboard" || fail "could not read $type"
        expect_same_bytes "$expected" "$WORK_DIR/clipboard" "clipboard differs from $expected as $type"
    done <"$WORK_DIR/types"
    grep -qx 'text/plain' "$WORK_DIR/types" || fail "text/plain is not on offer"
    grep -qx 'text/plain;charset=utf-8' "$WORK_DIR/types" || fail "text/plain;charset=utf-8 is not on offer"
}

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

# Starts the AT-SPI reader as the helper "windows", on the session bus.
start_accessibility() {
    start_driver windows /usr/bin/python3 "$(runnable_copy "$WAYLAND_TESTS/accessible_windows.py")"
}
