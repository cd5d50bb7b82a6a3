#!/usr/bin/env bash
# Keyboard only, on a bare X server: Tab to the spin control and type N, back to the
# copy button and Enter; the prompts take Enter and Escape; after the run the
# focus is on Exit and Space presses it.
source "$(dirname "$0")/lib.sh"
start_x
start_accessibility

printf 'a@example.org\r\nb@example.org\r\nc@example.org\r\n' >"$(address_file)"
start_pastrel
wait_counter "всего в файле:" 3
wait_active Pastrel
xdotool key --delay 50 Tab 2 shift+Tab Return

wait_window Warning >/dev/null
printf 'a@example.org, b@example.org' >"$WORK_DIR/line1"
expect_clipboard "$WORK_DIR/line1"
xdotool key Return
wait_counter "прочитано:" 3
wait_window Warning >/dev/null
printf 'c@example.org' >"$WORK_DIR/line2"
expect_clipboard "$WORK_DIR/line2"
xdotool key Escape
wait_no_window Warning
button_centre Pastrel Выход >/dev/null
wait_active Pastrel

xdotool key space
expect_exit_0
echo "keyboard case passed"
