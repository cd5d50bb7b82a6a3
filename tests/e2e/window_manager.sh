#!/usr/bin/env bash
# Under a window manager: the frame makes the outer size, centred; Alt+F4 ends the program with 0.
source "$(dirname "$0")/lib.sh"
start_x with-wm

printf 'a@example.org\r\n' >"$(address_file)"
start_pastrel
window="$(wait_window Pastrel)"
sleep 0.5
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r x y width height < <(xwininfo -id "$window" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
outer_width=$((width + left + right))
outer_height=$((height + top + bottom))
[[ "$outer_width x $outer_height" == "441 x 337" ]] || fail "outer size is $outer_width x $outer_height"
[[ "$((x - left)),$((y - top))" == "$(((1280 - 441) / 2)),$(((1024 - 337) / 2))" ]] || fail "frame at $((x - left)),$((y - top))"

xdotool windowactivate --sync "$window" key alt+F4
expect_exit_0
echo "window manager case passed"
