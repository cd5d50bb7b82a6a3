#!/usr/bin/env bash
# The list cut in place while prompt 1 is up, as an editor saving over it does:
# the lines read whole before are placed, then the error report, not a cut
# address on the clipboard and not the done notice; the copy button still copies.
source "$(dirname "$0")/lib.sh"
start_x
start_accessibility

expected="$WORK_DIR/expected"
list="$(address_file)"
write_long_addresses "$list" "$expected"

start_pastrel
wait_counter "всего в файле:" 40
click_button Pastrel "Копировать в буфер"
wait_window Warning >/dev/null
expect_clipboard "$expected/1"

echo "the list cut to 100 bytes at prompt 1: line 2 comes whole from what was read before"
truncate -s 100 "$list"
xdotool key Return
wait_window Warning >/dev/null
expect_clipboard "$expected/2"
xdotool key Return

echo "then the error report, not line 3 cut; the clipboard keeps line 2"
for _ in $(seq 600); do
    [[ -n "$(windows_titled pastrel)" || -n "$(windows_titled Warning)" ]] && break
    sleep 0.05
done
if [[ -n "$(windows_titled Warning)" ]]; then
    xclip -o -selection clipboard -t UTF8_STRING >"$WORK_DIR/clipboard"
    fail "a prompt for line 3 came up, the clipboard holding $(stat -c %s "$WORK_DIR/clipboard") bytes" \
        "($(stat -c %s "$expected/3") in the whole line)"
fi
wait_window pastrel >/dev/null
expect_clipboard_forms "$expected/2" "$expected/2.text"
[[ "$(field прочитано:) $(field осталось:)" == "32 8" ]] ||
    fail "read and remaining show $(field прочитано:) and $(field осталось:), not 32 and 8"
xdotool key Return
wait_no_window pastrel
expect_running

echo "the copy button is still there and copies the list as it now stands"
expect_copies_again "$list"
echo "list changed case passed"
