#!/usr/bin/env bash
# Under a window manager (the first argument: openbox, xfwm4 or kwin_x11) with its
# desktop's XDG_CURRENT_DESKTOP: the window's outer frame is the designed size,
# centred on the screen; the boxes' frames are centred; the boxes are the window's
# modal dialogs, listed by no taskbar, so the program has one entry; the window's
# class is the desktop entry's; Alt+F4 (Exit under kwin_x11, which takes Alt+F4
# through kglobalaccel, not run here) ends the program with 0; scaled by 2, the
# window is scaled as a whole.
if [[ "$1" == xfwm4 && -z "${PASTREL_PRIVATE_BUS:-}" ]]; then
    PASTREL_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
source "$(dirname "$0")/lib.sh"
start_x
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

echo "$1: missing file: the error box centred over the window, its dialog"
start_pastrel
box="$(wait_window Error)"
window="$(wait_window Pastrel)"
expect_centred "error box" "$(wait_still "$box")"
expect_one_taskbar_entry "$window" "$box"
xdotool key Return
expect_exit_0

echo "$1: the window's outer frame is 441 x 337, centred; its class is the desktop entry's"
printf 'a@example.org\r\n' >"$(address_file)"
start_pastrel
window="$(wait_window Pastrel)"
frame="$(wait_still "$window")"
[[ "$frame" == "419 343 441 337" ]] || fail "frame (left top width height) is $frame, not 419 343 441 337"
class="$(xprop -id "$window" WM_CLASS | sed 's/.*", "//; s/"$//')"
[[ "$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")" == "$class" ]] || fail "the desktop entry does not name class $class"

echo "$1: the prompt centred, the window's dialog"
click_at "$window" "${COPY_BUTTON[@]}"
box="$(wait_window Warning)"
expect_centred "prompt" "$(wait_still "$box")"
expect_one_taskbar_entry "$window" "$box"
xdotool key Return
wait_no_window Warning

if [[ "$1" == kwin_x11 ]]; then
    click_at "$window" "${EXIT_BUTTON[@]}"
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
