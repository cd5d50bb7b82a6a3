#!/usr/bin/env bash
# Lists with a UTF-8 mark, in UTF-16 of either byte order, and with a
# Windows-1251 and a UTF-8 entry on one line, natively on Wayland: every type on
# offer read back by wl-paste.
source "$(dirname "$0")/sway.sh"
start_sway

expected="$WORK_DIR/expected"
list="$(address_file)"

for case in "${ENCODING_CASES[@]}"; do
    echo "$case: text/plain carries the bytes, text/plain;charset=utf-8 the text"
    write_encoding_case "$case" "$list" "$expected"
    chmod 644 "$list"
    start_pastrel
    # Each case is one clipboard line: its addresses are the line's separators and one.
    wait_counter "всего в файле:" $(($(grep -o ', ' "$expected/$case.text" | wc -l) + 1))
    click_button Pastrel "Копировать в буфер"
    wait_window Warning >/dev/null
    expect_clipboard "$expected/$case" "$expected/$case.text"
    keys -k Return
    wait_no_window Warning
    click_button Pastrel Выход
    expect_exit_0
done
echo "all Wayland encoding cases passed"
