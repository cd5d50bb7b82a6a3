#!/usr/bin/env bash
# Lists with a UTF-8 mark, in UTF-16 of either byte order, and with a
# Windows-1251 and a UTF-8 entry on one line: the CF_TEXT bytes and the
# CF_UNICODETEXT text read from the Windows side, and the line pasted into an
# edit control.
source "$(dirname "$0")/lib.sh"
start_wine

expected="$WORK_DIR/expected"
list="$(address_file)"
declare -A totals=([utf8-mark]=3 [utf16le]=3 [utf16be]=3 [windows-1251-beside-utf-8]=2)

for case in "${ENCODING_CASES[@]}"; do
    echo "$case: CF_TEXT carries the bytes, CF_UNICODETEXT the text, an edit control pastes the text"
    write_encoding_case "$case" "$list" "$expected"
    # A UTF-16 list's text is CF_TEXT in the ANSI code page.
    [[ "$case" == utf16* ]] && iconv -f UTF-8 -t CP1251 "$expected/$case.text" >"$expected/$case"
    start_ready_window "${totals[$case]}"
    driver click "Копировать в буфер"
    expect_box Warning "Теперь вставляй из буфера строку 1 и жми ОК!"
    expect_clipboard_bytes "$expected/$case"
    driver unicode-clipboard >"$WORK_DIR/unicode" || fail "the driver could not read CF_UNICODETEXT"
    expect_same_bytes "$expected/$case.text" "$WORK_DIR/unicode" "CF_UNICODETEXT differs"
    driver paste-into-edit >"$WORK_DIR/pasted" || fail "the driver could not paste into an edit control"
    expect_same_bytes "$expected/$case.text" "$WORK_DIR/pasted" "the edit control's text differs"
    press_ok
    expect_no_box
    driver click "Выход"
    expect_exit_0
done
echo "all encoding cases passed"
