#!/usr/bin/env bash
# Failures during a copy run of pastrel.exe: the list removed after start-up,
# the clipboard held open by another program. Each is reported in the box
# titled with the program's name, the line gets no prompt, the window goes on
# and the next press of the copy button copies.
source "$(dirname "$0")/lib.sh"
start_wine
list="$(address_file)"
write_list() {
    printf 'a@example.org\r\nb@example.org\r\n' >"$list"
}
printf 'a@example.org, b@example.org' >"$WORK_DIR/line"

# After the report the window is as it was, with the counters the run left,
# and a new run copies.
expect_window_goes_on() {
    local counters_after="$1"
    press_ok
    sleep 0.3
    expect_no_box
    expect_running
    read_controls
    expect_state "Копировать в буфер" "visible enabled"
    expect_state "Выход" "hidden disabled"
    expect_counters "$counters_after"
    driver click "Копировать в буфер"
    expect_box Warning "Теперь вставляй из буфера строку 1 и жми ОК!"
    expect_clipboard_bytes "$WORK_DIR/line"
    press_ok
    read_controls
    expect_state "Выход" "visible enabled"
    driver click "Выход"
    expect_exit_0
}

echo "the list removed after start-up: \"File not found.\", nothing read"
write_list
start_ready_window 2
rm "$list"
driver click "Копировать в буфер"
expect_box pastrel "File not found."
write_list
expect_window_goes_on "2 0 2 0"

echo "the clipboard held open by another program: \"Cannot open clipboard.\", no prompt for the line"
start_ready_window 2
hold_clipboard 4
driver click "Копировать в буфер"
expect_box pastrel "Cannot open clipboard."
wait "$HOLDER_PID" || fail "the holder failed"
expect_window_goes_on "2 2 0 1"
echo "fault checks passed"
