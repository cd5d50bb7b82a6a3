# Helpers for driving the real program on a private X server, as a user would.
# Sourced by the e2e scripts; PASTREL is the program under test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

export QT_QPA_PLATFORM=xcb

E2E_PIDS=()
WORK_DIR="$(mktemp -d)"
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    export XDG_RUNTIME_DIR="$WORK_DIR/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# Ends the helpers last started first, each before the next: a window manager
# that outlives its X server can restart itself (kwin_x11 does) and take the next
# server given the same display number.
cleanup() {
    local i pid
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid="${E2E_PIDS[i]}"
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
    done
    rm -rf "$WORK_DIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    show_program_output
    if [[ -s "$WORK_DIR/xvfb.log" ]]; then
        echo "--- the X server's output:" >&2
        tail -n 20 "$WORK_DIR/xvfb.log" >&2
    fi
    if [[ -s "$WORK_DIR/reader.log" ]]; then
        echo "--- the AT-SPI reader's output:" >&2
        tail -n 20 "$WORK_DIR/reader.log" >&2
    fi
    if [[ -s "$WORK_DIR/wm.log" ]]; then
        echo "--- the window manager's output:" >&2
        tail -n 20 "$WORK_DIR/wm.log" >&2
    fi
    if [[ -n "${DISPLAY:-}" ]]; then
        echo "--- the windows on the display:" >&2
        xwininfo -root -tree 2>&1 | grep -v 'has no name' | head -n 40 >&2
    fi
    exit 1
}

# Starts a session bus for the test's session unless it has one, as every desktop
# session has: without one, Qt looks for a bus to start, and Qt 6.8's portal probe
# (QGenericUnixServices) then leaks, or where dbus-launch is installed, a bus is
# started that outlives the test.
start_session_bus() {
    [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] || return 0
    local fifo="$WORK_DIR/session-bus-address"
    mkfifo "$fifo"
    dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/session-bus.conf" --nofork --print-address=3 \
        3>"$fifo" >"$WORK_DIR/session-bus.log" 2>&1 &
    E2E_PIDS+=($!)
    read -r DBUS_SESSION_BUS_ADDRESS <"$fifo" || fail "the session bus did not start: $(cat "$WORK_DIR/session-bus.log")"
    export DBUS_SESSION_BUS_ADDRESS
}

# Starts Xvfb on a free display, with a session bus; "with-wm" also starts openbox
# (start_window_manager). The server must not reset when its last client leaves:
# the accessibility bus launcher connects and leaves first, and the program could
# be refused mid-reset.
start_x() {
    start_session_bus
    local fifo="$WORK_DIR/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >"$WORK_DIR/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    local display
    read -r display <"$fifo"
    export DISPLAY=":$display"
    if [[ "${1:-}" == with-wm ]]; then
        start_window_manager openbox
    fi
}

# Starts a window manager (openbox, xfwm4, kwin_x11 or icewm) with its desktop's
# XDG_CURRENT_DESKTOP, and waits until it frames a window: a manager announces
# itself before it is ready to manage new windows. xfwm4 needs a D-Bus session
# for its settings.
start_window_manager() {
    local command
    case "$1" in
        openbox) command=(openbox --sm-disable) ;;
        icewm) command=(icewm) ;;
        xfwm4) command=(xfwm4 --compositor=off --sm-client-disable); export XDG_CURRENT_DESKTOP=XFCE ;;
        # No crash handler, which would restart it when its server goes, and no D-Bus
        # session, whose services it would start and wait for.
        kwin_x11)
            command=(env -u DBUS_SESSION_BUS_ADDRESS KDE_DEBUG=1 KWIN_COMPOSE=N kwin_x11)
            export XDG_CURRENT_DESKTOP=KDE
            ;;
        *) fail "unknown window manager $1" ;;
    esac
    "${command[@]}" >"$WORK_DIR/wm.log" 2>&1 &
    E2E_PIDS+=($!)
    # The first key pressed on a display changes its keyboard map, and a manager
    # reloading its key bindings then can miss a key it binds: openbox has let an
    # Alt+F4 pass unseen 1 time in 30. So that first key is a lone Shift, pressed
    # here, before the probe that the manager frames only after it has seen it.
    xdotool key shift
    # A probe mapped while the manager starts can be missed by it: a new one each time.
    for _ in $(seq 15); do
        probe_framed && return 0
    done
    fail "$1 framed no window in 30 s"
}

# Maps a small window and waits up to 2 s for the window manager to frame it.
probe_framed() {
    xmessage -name pastrel-probe probe >/dev/null 2>&1 &
    local probe=$! id="" framed=1
    for _ in $(seq 40); do
        [[ -n "$id" ]] || id="$(xdotool search --classname '^pastrel-probe$' 2>/dev/null | head -1 || true)"
        if [[ -n "$id" ]] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
            framed=0
            break
        fi
        sleep 0.05
    done
    kill "$probe"
    wait "$probe" 2>/dev/null || true
    return "$framed"
}

# Variables, NAME=VALUE, that the program gets to speak AT-SPI.
ACCESSIBILITY_ENVIRONMENT=()

# Starts a session bus of the test's own with the accessibility bus on it, and the
# AT-SPI reader as the helper "windows"; a program started after it speaks AT-SPI
# there. Only the program and the reader are given that bus: a window or clipboard
# manager keeps the session it has, if any. A command given (setpriv) runs each
# of them, the reader from a copy in the test's folder.
# Usage: start_accessibility [COMMAND...]
start_accessibility() {
    local address reader
    reader="$(dirname "${BASH_SOURCE[0]}")/../wayland/accessible_windows.py"
    [[ $# -eq 0 ]] || reader="$(copy_for_user "$WORK_DIR" "$reader" "$@")"
    mkfifo -m 666 "$WORK_DIR/bus-address" "$WORK_DIR/windows.in" "$WORK_DIR/windows.out"
    "$@" dbus-daemon --session --nofork --print-address=3 3>"$WORK_DIR/bus-address" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    read -r -t 10 address <"$WORK_DIR/bus-address" || fail "the session bus did not start"
    # Qt speaks AT-SPI only when a screen reader is announced; tests have none.
    ACCESSIBILITY_ENVIRONMENT=(DBUS_SESSION_BUS_ADDRESS="$address" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    "$@" env "${ACCESSIBILITY_ENVIRONMENT[@]}" /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    "$@" env "${ACCESSIBILITY_ENVIRONMENT[@]}" /usr/bin/python3 "$reader" \
        <"$WORK_DIR/windows.in" >"$WORK_DIR/windows.out" 2>"$WORK_DIR/reader.log" &
    E2E_PIDS+=($!)
    exec {DRIVER_IN[windows]}>"$WORK_DIR/windows.in" {DRIVER_OUT[windows]}<"$WORK_DIR/windows.out"
}

# Starts the program in $WORK_DIR/run, where the test puts its E-mails.txt,
# with the arguments given.
start_pastrel() {
    : "${PASTREL:?PASTREL must name the program to test}"
    mkdir -p "$WORK_DIR/run"
    (cd "$WORK_DIR/run" && exec env "${ACCESSIBILITY_ENVIRONMENT[@]}" "$PASTREL" "$@" >"$WORK_DIR/pastrel.log" 2>&1) &
    PASTREL_PID=$!
    E2E_PIDS+=("$PASTREL_PID")
}

address_file() {
    mkdir -p "$WORK_DIR/run"
    echo "$WORK_DIR/run/E-mails.txt"
}

# Ids of the visible windows titled exactly so (xdotool's own match ignores case).
windows_titled() {
    local title="$1" id
    for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
        [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$title" ]] && echo "$id"
    done
    return 0
}

# Prints the id of the visible window with exactly this title, waiting up to 30 s:
# a sanitizer build's first start on a busy machine has been seen to take over 10 s.
wait_window() {
    local title="$1" id
    for _ in $(seq 600); do
        id="$(windows_titled "$title" | head -1)"
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.05
    done
    fail "no window titled '$title' appeared"
}

wait_no_window() {
    local title="$1"
    for _ in $(seq 200); do
        [[ -z "$(windows_titled "$title")" ]] && return 0
        sleep 0.05
    done
    fail "window '$title' is still there"
}

# Clicks with the pointer the button named so in the window titled so, once it is
# shown and enabled.
# Usage: click_button WINDOW BUTTON
click_button() {
    local centre window x y
    centre="$(button_centre "$1" "$2")"
    window="$(wait_window "$1")"
    read -r x y <<<"$centre"
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

# Compares what another program reads from the clipboard with a file, byte for byte.
expect_clipboard() {
    local expected="$1" target="${2:-UTF8_STRING}"
    xclip -o -selection clipboard -t "$target" >"$WORK_DIR/clipboard" || fail "xclip could not read the clipboard"
    expect_same_bytes "$expected" "$WORK_DIR/clipboard" "clipboard differs from $expected ($target)"
}

# Compares every text type on offer: the 8-bit ones with the file BYTES, the
# UTF-8 ones with the file TEXT.
expect_clipboard_forms() {
    local bytes="$1" text="$2" target
    for target in text/plain STRING TEXT; do
        expect_clipboard "$bytes" "$target"
    done
    for target in UTF8_STRING 'text/plain;charset=utf-8'; do
        expect_clipboard "$text" "$target"
    done
}

# Prints where the X server has a window's inside: left, top, width, height.
inner_place() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# Prints a top-level window's outer frame, the window manager's frame included:
# left, top, width, height.
outer_frame() {
    local left=0 right=0 top=0 bottom=0 extents x y width height
    extents="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)"
    [[ -z "$extents" ]] || read -r left right top bottom <<<"$extents"
    read -r x y width height <<<"$(inner_place "$1")"
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

# Prints where the program says the window titled so, or the button named so in
# it once shown and enabled, is on the screen over AT-SPI: "LEFT TOP WIDTH HEIGHT"
# of its inside. Waits up to 10 s for it.
# Usage: accessible_place WINDOW [BUTTON]
accessible_place() {
    local answer
    for _ in $(seq 200); do
        answer="$(ask windows "place $1${2:+$'\t'$2}")" || exit 1 # ask has said why
        [[ "$answer" == missing ]] || { echo "$answer"; return 0; }
        sleep 0.05
    done
    fail "no ${2:+button '$2' in }window '$1' of the program on the accessibility bus"
}

# Fails unless the window titled TITLE, the X window ID, is where the program
# says it is over AT-SPI: its inside's place and size as the X server has them,
# within 1 px.
expect_accessible_place() {
    local title="$1" id="$2" said left top width height x y w h
    said="$(accessible_place "$title")"
    read -r left top width height <<<"$said"
    read -r x y w h <<<"$(inner_place "$id")"
    ((left - x <= 1 && x - left <= 1 && top - y <= 1 && y - top <= 1 && width - w <= 1 && w - width <= 1 &&
        height - h <= 1 && h - height <= 1)) ||
        fail "$title: over AT-SPI at $left,$top $width x $height, on the X server at $x,$y $w x $h"
}

# Waits until a window's frame has stayed the same for 0.2 s, and prints it: a box
# is placed again once its window manager has told it its frame.
wait_still() {
    local last="" now same=0
    for _ in $(seq 200); do
        now="$(outer_frame "$1")"
        if [[ "$now" == "$last" ]]; then
            same=$((same + 1))
            if ((same == 4)); then
                echo "$now"
                return 0
            fi
        else
            same=0
            last="$now"
        fi
        sleep 0.05
    done
    fail "window $1 did not keep still"
}

# After a failed run the copy button copies a two-address list at once, and
# Exit then ends the program with 0.
# Usage: expect_copies_again LIST
expect_copies_again() {
    printf 'a@example.org\r\nb@example.org\r\n' >"$1"
    click_button Pastrel "Копировать в буфер"
    wait_window Warning >/dev/null
    printf 'a@example.org, b@example.org' >"$WORK_DIR/retry"
    expect_clipboard "$WORK_DIR/retry"
    xdotool key Return
    wait_no_window Warning
    click_button Pastrel Выход
    expect_exit_0
}
