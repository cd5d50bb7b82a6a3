#!/usr/bin/env bash
# Start-up outcomes of the real program on a bare X server (no window manager).
source "$(dirname "$0")/lib.sh"
start_x
start_accessibility

echo "missing file: error box, Enter, exit 0"
start_pastrel
wait_window Error >/dev/null
xdotool key Return
expect_exit_0

echo "directory named E-mails.txt counts as missing"
mkdir "$(address_file)"
start_pastrel
wait_window Error >/dev/null
xdotool key Escape
expect_exit_0
rmdir "$(address_file)"

echo "empty file: error box, then the program ends"
: >"$(address_file)"
start_pastrel
wait_window Error >/dev/null
xdotool key Return
expect_exit_0

echo "a list: the window comes up, counts it, and stays"
printf 'a@example.org\r\nb@example.org\r\n' >"$(address_file)"
start_pastrel
window="$(wait_window Pastrel)"
wait_counter "всего в файле:" 2
[[ -z "$(windows_titled Error)" ]] || fail "an error box came up"
expect_running
! grep -q libwayland "/proc/$PASTREL_PID/maps" || fail "the program loaded libwayland on X11"
read -r width height < <(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[[ "$width $height" == "441 337" ]] || fail "window is $width x $height without a frame"
kill "$PASTREL_PID"
echo "all start-up cases passed"
