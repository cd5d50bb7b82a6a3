#!/usr/bin/env bash
# Lists with a UTF-8 mark, in UTF-16 of either byte order, and with a
# Windows-1251 and a UTF-8 entry on one line: each offered type read back by
# xclip, and the line pasted into a GTK text entry.
source "$(dirname "$0")/lib.sh"
start_x
start_accessibility

expected="$WORK_DIR/expected"
list="$(address_file)"

for case in "${ENCODING_CASES[@]}"; do
    echo "$case: the 8-bit types carry the bytes, the UTF-8 types the text, a GTK entry pastes the text"
    write_encoding_case "$case" "$list" "$expected"
    start_pastrel
    # Each case is one clipboard line: its addresses are the line's separators and one.
    wait_counter "всего в файле:" $(($(grep -o ', ' "$expected/$case.text" | wc -l) + 1))
    click_button Pastrel "Копировать в буфер"
    prompt="$(wait_window Warning)"
    expect_clipboard_forms "$expected/$case" "$expected/$case.text"
    /usr/bin/python3 "$(dirname "$0")/gtk_paste.py" >"$WORK_DIR/pasted" 2>"$WORK_DIR/gtk.log" ||
        fail "the GTK entry got nothing: $(cat "$WORK_DIR/gtk.log")"
    expect_same_bytes "$expected/$case.text" "$WORK_DIR/pasted" "the GTK entry's text differs"
    xdotool windowfocus --sync "$prompt" key Return
    wait_no_window Warning
    click_button Pastrel Выход
    expect_exit_0
done
echo "all encoding cases passed"
