#!/usr/bin/env bash
# The copy run of the real program on a bare X server: click the copy button,
# read every clipboard line from outside with xclip, dismiss each prompt, exit.
source "$(dirname "$0")/lib.sh"
start_x
start_accessibility

expected="$WORK_DIR/expected"
list="$(address_file)"
write_forty_addresses "$list" "$expected"

start_pastrel
wait_counter "всего в файле:" 40
click_button Pastrel "Копировать в буфер"

echo "line 1: the 8-bit targets give the file's bytes, the UTF-8 targets each entry's text"
wait_window Warning >/dev/null
expect_clipboard_forms "$expected/1" "$expected/1.text"
xdotool key Return

echo "line 2 holds a 1500-byte address, not cut; another program takes the clipboard meanwhile"
wait_window Warning >/dev/null
expect_clipboard "$expected/2"
[[ $(stat -c %s "$expected/2") -gt 1000 ]] || fail "line 2 is not longer than 1000 bytes"
printf 'taken by another program' | xclip -selection clipboard
xdotool key Escape

echo "line 3: partial, without a trailing separator, placed although the clipboard had been taken"
wait_window Warning >/dev/null
expect_clipboard "$expected/3"
xdotool key Return
wait_no_window Warning

echo "done: the last line stays on the clipboard; Exit ends the program with 0"
expect_clipboard "$expected/3"
click_button Pastrel Выход
expect_exit_0

echo "file removed before the run: the error report, then the copy button still works"
printf 'a@example.org\r\nb@example.org\r\n' >"$list"
start_pastrel
wait_counter "всего в файле:" 2
rm "$list"
click_button Pastrel "Копировать в буфер"
wait_window pastrel >/dev/null
xdotool key Return
wait_no_window pastrel
expect_running
expect_copies_again "$list"
echo "all copy run cases passed"
