#!/usr/bin/env bash
# The list cut in place while prompt 1 of pastrel.exe is up, as an editor saving
# over it does: the lines read whole before are placed, then the report box,
# not a cut address on the clipboard and not the done state; the counters stay
# where the run left them and the copy button copies again.
source "$(dirname "$0")/lib.sh"
start_wine

expected="$WORK_DIR/expected"
list="$(address_file)"
write_long_addresses "$list" "$expected"

start_ready_window 40
driver click "Копировать в буфер"
expect_box Warning "Теперь вставляй из буфера строку 1 и жми ОК!"
expect_clipboard_bytes "$expected/1"

echo "the list cut to 100 bytes at prompt 1: line 2 comes whole from what was read before"
truncate -s 100 "$list"
press_ok
expect_box Warning "Теперь вставляй из буфера строку 2 и жми ОК!"
expect_clipboard_bytes "$expected/2"
press_ok

echo "then the report, not line 3 cut; the clipboard keeps line 2, the counters stay"
mapfile -t box < <(driver prompt 30)
if [[ "${box[0]:-}" == Warning ]]; then
    driver clipboard >"$WORK_DIR/clipboard"
    fail "'${box[1]}' came up, the clipboard holding $(stat -c %s "$WORK_DIR/clipboard") bytes" \
        "($(stat -c %s "$expected/3") in the whole line)"
fi
expect_box pastrel "File changed while it was read."
expect_clipboard_bytes "$expected/2"
expect_counters "40 32 8 2"
press_ok
wait_box_gone "File changed while it was read."
read_controls
expect_state "Копировать в буфер" "visible enabled"
expect_state "Выход" "hidden disabled"

echo "the copy button copies the list as it now stands"
printf 'a@example.org\r\nb@example.org\r\n' >"$list"
printf 'a@example.org, b@example.org' >"$WORK_DIR/line"
driver click "Копировать в буфер"
expect_box Warning "Теперь вставляй из буфера строку 1 и жми ОК!"
expect_clipboard_bytes "$WORK_DIR/line"
press_ok
wait_box_gone "Теперь вставляй из буфера строку 1 и жми ОК!"
read_controls
expect_state "Выход" "visible enabled"
driver click "Выход"
expect_exit_0
echo "list changed case passed"
