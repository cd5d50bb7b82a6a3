# Helpers for driving the real program natively on Wayland, as a user would: a
# headless sway of the test's own, keys by wtype, clicks by a virtual pointer,
# the clipboard read by wl-paste. Sourced by the Wayland tests; PASTREL is the
# program under test, VIRTUAL_POINTER the click tool.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/common.sh"

OUTPUT_SIZE=(1280 1024)

WAYLAND_PIDS=()
WORK_DIR="$(mktemp -d)"
chmod 755 "$WORK_DIR"
RUNTIME_DIR="$WORK_DIR/runtime"
mkdir -m 700 "$RUNTIME_DIR" "$WORK_DIR/home"

# sway refuses to run as root, so as root everything on the display runs as nobody.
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
    if [[ -s "$WORK_DIR/sway.log" ]]; then
        echo "--- sway's log, without its IPC traffic:" >&2
        grep -v 'ipc-server' "$WORK_DIR/sway.log" | tail -n 20 >&2
    fi
    exit 1
}

# Runs a command on the test's display, as the display's user.
on_display() {
    "${AS_USER[@]}" env -u DISPLAY HOME="$WORK_DIR/home" XDG_RUNTIME_DIR="$RUNTIME_DIR" \
        ${WAYLAND_DISPLAY:+WAYLAND_DISPLAY="$WAYLAND_DISPLAY"} ${SWAYSOCK:+SWAYSOCK="$SWAYSOCK"} "$@"
}

# Starts a command on the display in the background, its output in a log of the
# work folder; SPAWNED_PID is the command's own process, so it can be ended.
spawn_on_display() {
    local log="$WORK_DIR/$1.log"
    shift
    (exec "${AS_USER[@]}" env -u DISPLAY HOME="$WORK_DIR/home" XDG_RUNTIME_DIR="$RUNTIME_DIR" \
        ${WAYLAND_DISPLAY:+WAYLAND_DISPLAY="$WAYLAND_DISPLAY"} "$@" >"$log" 2>&1) &
    SPAWNED_PID=$!
    WAYLAND_PIDS+=("$SPAWNED_PID")
}

# Starts sway on one headless output, then a keyboard and a pointer that stay
# connected for the whole test: keys or clicks sent on a device the program has
# not bound yet are lost. The window floats: tiled, sway first centres it at its
# own size and later stretches it over the tile, which moves the buttons.
start_sway() {
    cat >"$WORK_DIR/sway.conf" <<EOF
xwayland disable
seat seat0 fallback true
output HEADLESS-1 resolution ${OUTPUT_SIZE[0]}x${OUTPUT_SIZE[1]}
for_window [app_id="^org\.pastrel\.Pastrel\$" title="^Pastrel\$"] floating enable
EOF
    spawn_on_display sway WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway --debug --config "$WORK_DIR/sway.conf"
    local socket="" display=""
    for _ in $(seq 200); do
        display="$(sed -n "s/.*Running compositor on wayland display '\([^']*\)'.*/\1/p" "$WORK_DIR/sway.log")"
        socket="$(find "$RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)"
        [[ -n "$display" && -n "$socket" ]] && break
        sleep 0.05
    done
    [[ -n "$display" && -n "$socket" ]] || fail "sway did not start"
    export WAYLAND_DISPLAY="$display" SWAYSOCK="$socket"

    spawn_on_display keyboard wtype -s 600000
    : "${VIRTUAL_POINTER:?VIRTUAL_POINTER must name the click tool}"
    coproc POINTER { exec "${AS_USER[@]}" env XDG_RUNTIME_DIR="$RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
        "$VIRTUAL_POINTER" "${OUTPUT_SIZE[@]}" 2>"$WORK_DIR/pointer.log"; }
    WAYLAND_PIDS+=("$POINTER_PID")
    local reply
    read -r -t 10 reply <&"${POINTER[0]}" && [[ "$reply" == ready ]] || fail "the virtual pointer did not start"
}

# Starts the program in $WORK_DIR/run, where the test puts its E-mails.txt.
start_pastrel() {
    : "${PASTREL:?PASTREL must name the program to test}"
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

# The windows titled exactly so, one JSON object a line, from sway's tree.
windows_titled() {
    on_display swaymsg -t get_tree -r |
        jq -c --arg title "$1" '.. | objects | select(.pid? != null and .name == $title)'
}

# Prints the window titled exactly so as JSON, waiting up to 10 s for it to be
# mapped and focused; a key sent before the program has taken in the focus is lost.
wait_window() {
    local title="$1" window
    for _ in $(seq 200); do
        window="$(windows_titled "$title" | jq -c 'select(.visible and .focused)' | head -1)"
        if [[ -n "$window" ]]; then
            sleep 0.2
            echo "$window"
            return 0
        fi
        sleep 0.05
    done
    fail "no window titled '$title' appeared"
}

wait_no_window() {
    for _ in $(seq 200); do
        [[ -z "$(windows_titled "$1")" ]] && return 0
        sleep 0.05
    done
    fail "window '$1' is still there"
}

# Clicks at a point given in the surface coordinates of the window titled so.
click_at() {
    local window x y reply
    window="$(wait_window "$1")"
    x=$(jq '.rect.x + .window_rect.x' <<<"$window")
    y=$(jq '.rect.y + .window_rect.y' <<<"$window")
    echo "click $((x + $2)) $((y + $3))" >&"${POINTER[1]}"
    read -r -t 10 reply <&"${POINTER[0]}" && [[ "$reply" == clicked ]] || fail "the click did not reach the compositor"
}

keys() {
    on_display wtype "$@"
}

# Compares every type on offer, as wl-paste reads it, byte for byte with a file:
# text/plain;charset=utf-8 with TEXT (BYTES when not given), any other with BYTES.
# Usage: expect_clipboard BYTES [TEXT]
expect_clipboard() {
    local bytes="$1" text="${2:-$1}" type expected
    on_display wl-paste --list-types >"$WORK_DIR/types" || fail "wl-paste found no clipboard"
    while IFS= read -r type; do
        expected="$bytes"
        [[ "$type" == 'text/plain;charset=utf-8' ]] && expected="$text"
        on_display wl-paste --no-newline --type "$type" >"$WORK_DIR/clipboard" || fail "wl-paste could not read $type"
        expect_same_bytes "$expected" "$WORK_DIR/clipboard" "clipboard differs from $expected as $type"
    done <"$WORK_DIR/types"
    grep -qx 'text/plain' "$WORK_DIR/types" || fail "text/plain is not on offer"
    grep -qx 'text/plain;charset=utf-8' "$WORK_DIR/types" || fail "text/plain;charset=utf-8 is not on offer"
}
