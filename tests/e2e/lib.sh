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

cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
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
    if [[ -s "$WORK_DIR/openbox.log" ]]; then
        echo "--- the window manager's output:" >&2
        tail -n 20 "$WORK_DIR/openbox.log" >&2
    fi
    if [[ -n "${DISPLAY:-}" ]]; then
        echo "--- the windows on the display:" >&2
        xwininfo -root -tree 2>&1 | grep -v 'has no name' | head -n 40 >&2
    fi
    exit 1
}

# Starts Xvfb on a free display; "with-wm" also starts openbox, for frames and Alt+F4.
# The server must not reset when its last client leaves: the accessibility bus
# launcher connects and leaves first, and the program could be refused mid-reset.
start_x() {
    local fifo="$WORK_DIR/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >"$WORK_DIR/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    local display
    read -r display <"$fifo"
    export DISPLAY=":$display"
    if [[ "${1:-}" == with-wm ]]; then
        openbox --sm-disable >"$WORK_DIR/openbox.log" 2>&1 &
        E2E_PIDS+=($!)
        until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do sleep 0.05; done
        # openbox announces itself before it is ready to manage new windows.
        sleep 0.5
    fi
}

# Starts the program in $WORK_DIR/run, where the test puts its E-mails.txt.
start_pastrel() {
    : "${PASTREL:?PASTREL must name the program to test}"
    mkdir -p "$WORK_DIR/run"
    (cd "$WORK_DIR/run" && exec "$PASTREL" >"$WORK_DIR/pastrel.log" 2>&1) &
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

# Clicks at a point given in the client coordinates of a window.
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Compares what another program reads from the clipboard with a file, byte for byte.
expect_clipboard() {
    local expected="$1" target="${2:-UTF8_STRING}"
    xclip -o -selection clipboard -t "$target" >"$WORK_DIR/clipboard" || fail "xclip could not read the clipboard"
    expect_same_bytes "$expected" "$WORK_DIR/clipboard" "clipboard differs from $expected ($target)"
}
