#!/usr/bin/env bash
# Under a window manager (the first argument: openbox, xfwm4, kwin_x11 or icewm)
# with its desktop's XDG_CURRENT_DESKTOP: the window's outer frame is the designed
# size, centred on the screen; the boxes' frames are centred; the window and each
# box are where the program says they are over AT-SPI, so that a click where a
# screen reader or an automation tool has a box's OK button presses it; the boxes
# are the window's modal dialogs, listed by no taskbar, so the program has one
# entry; the window's class is the desktop entry's; Alt+F4 (Exit under kwin_x11,
# which takes Alt+F4 through kglobalaccel, not run here) ends the program with 0;
# scaled by 2, the window is scaled as a whole.
if [[ "$1" == xfwm4 && -z "${PASTREL_PRIVATE_BUS:-}" ]]; then
    PASTREL_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
source "$(dirname "$0")/lib.sh"
start_x
start_accessibility
export HOME="$WORK_DIR/home"
mkdir -p "$HOME"
# No accessibility bus for GTK (xfwm4, and Qt's GTK theme under XFCE): on a
# loaded machine its registration times out and leaks.
export NO_AT_BRIDGE=1
start_window_manager "$1"
desktop_entry="$(dirname "$0")/../../app/desktop/org.pastrel.Pastrel.desktop"

# Fails unless the frame "LEFT TOP WIDTH HEIGHT" is centred on the 1280 x 1024 screen,
# to the pixel that an odd size leaves.
expect_centred() {
    local what="$1" left top width height
    read -r left top width height <<<"$2"
    ((left >= (1280 - width) / 2 && left <= (1281 - width) / 2 &&
        top >= (1024 - height) / 2 && top <= (1025 - height) / 2)) ||
        fail "$what: frame ${width} x ${height} at $left,$top is not centred"
}

# Clicks the middle of the button named BUTTON in the window titled TITLE, where
# the program says it is over AT-SPI.
click_accessible() {
    local said left top width height
    said="$(accessible_place "$1" "$2")"
    read -r left top width height <<<"$said"
    xdotool mousemove "$((left + width / 2))" "$((top + height / 2))" click 1
}

# Waits up to 10 s until the X window ID is no longer on screen.
wait_unmapped() {
    for _ in $(seq 200); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.05
    done
    fail "window $1 is still on screen"
}

# Fails unless the program's windows in the window manager's client list are the
# main window and BOX, the box a modal dialog for the window that no taskbar or pager lists.
expect_one_taskbar_entry() {
    local window="$1" box="$2" listed state
    listed="$(xprop -root _NET_CLIENT_LIST | sed 's/.*# //; s/,/ /g')"
    for id in $listed; do
        [[ "$(xprop -id "$id" _NET_WM_PID | sed 's/.*= //')" == "$PASTREL_PID" ]] || continue
        ((id == window || id == box)) || fail "window $id of the program is listed"
    done
    state="$(xprop -id "$box" _NET_WM_STATE)"
    for mark in _NET_WM_STATE_MODAL _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
        [[ "$state" == *"$mark"* ]] || fail "the box's state lacks $mark: $state"
    done
    [[ "$(xprop -id "$window" _NET_WM_STATE)" != *SKIP_TASKBAR* ]] || fail "the window is kept off the taskbar"
    (($(xprop -id "$box" WM_TRANSIENT_FOR | sed 's/.*# //') == window)) || fail "the box is not the window's dialog"
}

echo "$1: missing file: the error box centred over the window, its dialog, where it is said to be"
start_pastrel
box="$(wait_window Error)"
window="$(wait_window Pastrel)"
expect_centred "error box" "$(wait_still "$box")"
expect_accessible_place Error "$box"
expect_one_taskbar_entry "$window" "$box"
click_accessible Error OK
expect_exit_0

echo "$1: a list that cannot be read: the report centred, its dialog, where it is said to be"
mkfifo "$(address_file)"
start_pastrel
box="$(wait_window pastrel)"
window="$(wait_window Pastrel)"
expect_centred "report" "$(wait_still "$box")"
expect_accessible_place pastrel "$box"
expect_one_taskbar_entry "$window" "$box"
click_accessible pastrel OK
wait_no_window pastrel
expect_running

echo "$1: the window's outer frame is 441 x 337, centred, where it is said to be; its class is the desktop entry's"
frame="$(wait_still "$window")"
[[ "$frame" == "419 343 441 337" ]] || fail "frame (left top width height) is $frame, not 419 343 441 337"
expect_accessible_place Pastrel "$window"
class="$(xprop -id "$window" WM_CLASS | sed 's/.*", "//; s/"$//')"
[[ "$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")" == "$class" ]] || fail "the desktop entry does not name class $class"

echo "$1: the prompts centred, the window's dialogs, where they are said to be"
rm "$(address_file)"
write_address_list "$(address_file)" "$WORK_DIR/expected" 15 $(printf 'user%s@example.org ' $(seq 16))
click_accessible Pastrel "Копировать в буфер"
for line in 1 2; do
    box="$(wait_window Warning)"
    expect_centred "prompt $line" "$(wait_still "$box")"
    expect_accessible_place Warning "$box"
    expect_one_taskbar_entry "$window" "$box"
    expect_clipboard "$WORK_DIR/expected/$line"
    click_accessible Warning OK
    wait_unmapped "$box"
done

if [[ "$1" == kwin_x11 ]]; then
    click_accessible Pastrel "Выход"
else
    xdotool windowactivate --sync "$window" key alt+F4
fi
expect_exit_0

echo "$1: scaled by 2, the frame twice the size, centred, to the pixel an odd frame leaves"
QT_SCALE_FACTOR=2 start_pastrel
window="$(wait_window Pastrel)"
read -r left top width height <<<"$(wait_still "$window")"
((width >= 881 && width <= 883 && height >= 673 && height <= 675)) || fail "scaled frame is $width x $height"
((2 * left + width - 1280 >= -2 && 2 * left + width - 1280 <= 2 &&
    2 * top + height - 1024 >= -2 && 2 * top + height - 1024 <= 2)) ||
    fail "scaled frame at $left,$top is not centred"
# fluxbox grows a window hinted with a negative base size to 65534 x 65534.
! xprop -id "$window" WM_NORMAL_HINTS | grep -q 'base size: -' || fail "a negative base size is hinted"
echo "window manager case passed under $1"
