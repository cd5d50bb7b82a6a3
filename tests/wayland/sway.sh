# A headless sway of the test's own: keys by wtype, clicks by a virtual pointer
# (VIRTUAL_POINTER) on buttons found over AT-SPI, windows from sway's tree, the
# clipboard read by wl-paste.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

OUTPUT_SIZE=(1280 1024)

filter_compositor_log() {
    grep -v 'ipc-server'
}

# Starts sway on one headless output, then a keyboard and a pointer that stay
# connected for the whole test: keys or clicks sent on a device the program has
# not bound yet are lost. The window floats: tiled, sway first centres it at its
# own size and later stretches it over the tile, which moves the buttons.
start_sway() {
    command -v sway >/dev/null || skip "sway is not installed"
    start_session_bus
    cat >"$WORK_DIR/sway.conf" <<CONFIG
xwayland disable
seat seat0 fallback true
output HEADLESS-1 resolution ${OUTPUT_SIZE[0]}x${OUTPUT_SIZE[1]}
for_window [app_id="^org\.pastrel\.Pastrel\$" title="^Pastrel\$"] floating enable
CONFIG
    spawn_on_display compositor WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway --debug --config "$WORK_DIR/sway.conf"
    local socket="" display=""
    for _ in $(seq 200); do
        display="$(sed -n "s/.*Running compositor on wayland display '\([^']*\)'.*/\1/p" "$COMPOSITOR_LOG")"
        socket="$(find "$RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)"
        [[ -n "$display" && -n "$socket" ]] && break
        sleep 0.05
    done
    [[ -n "$display" && -n "$socket" ]] || skip "sway cannot start here: $(tail -n 5 "$COMPOSITOR_LOG")"
    export WAYLAND_DISPLAY="$display"
    DISPLAY_ENVIRONMENT+=(SWAYSOCK="$socket")

    spawn_on_display keyboard wtype -s 600000
    : "${VIRTUAL_POINTER:?VIRTUAL_POINTER must name the click tool}"
    local pointer
    pointer="$(runnable_copy "$VIRTUAL_POINTER")"
    coproc POINTER { exec "${AS_USER[@]}" env XDG_RUNTIME_DIR="$RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
        "$pointer" "${OUTPUT_SIZE[@]}" 2>"$WORK_DIR/pointer.log"; }
    WAYLAND_PIDS+=("$POINTER_PID")
    local reply
    read -r -t 10 reply <&"${POINTER[0]}" && [[ "$reply" == ready ]] || fail "the virtual pointer did not start"
    start_accessibility
}

# The windows titled exactly so, one JSON object a line, from sway's tree.
windows_titled() {
    on_display swaymsg -t get_tree -r |
        jq -c --arg title "$1" '.. | objects | select(.pid? != null and .name == $title)'
}

# Prints the window titled exactly so as JSON, waiting up to 10 s for it to be
# mapped and focused, and then for the program to tell it active: a key sent
# before the program has taken in the focus is lost.
wait_window() {
    local title="$1" window
    for _ in $(seq 200); do
        window="$(windows_titled "$title" | jq -c 'select(.visible and .focused)' | head -1)"
        if [[ -n "$window" ]]; then
            wait_active "$title"
            echo "$window"
            return 0
        fi
        sleep 0.05
    done
    fail "no window titled '$title' appeared"
}

# Clicks with the pointer the button named so in the window titled so, once it is
# shown and enabled.
# Usage: click_button WINDOW BUTTON
click_button() {
    local centre window x y reply
    centre="$(button_centre "$1" "$2")"
    window="$(wait_window "$1")"
    read -r x y <<<"$centre"
    x=$((x + $(jq '.rect.x + .window_rect.x' <<<"$window")))
    y=$((y + $(jq '.rect.y + .window_rect.y' <<<"$window")))
    echo "click $x $y" >&"${POINTER[1]}"
    read -r -t 10 reply <&"${POINTER[0]}" && [[ "$reply" == clicked ]] || fail "the click did not reach the compositor"
}

keys() {
    on_display wtype "$@"
}
