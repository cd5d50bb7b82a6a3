#!/usr/bin/env bash
# A whole copy run of pastrel.exe at N addresses a line (the first argument; 15
# leaves the spin as it starts): every clipboard line's CF_TEXT bytes, the
# prompt and the counters at each line, the done state, the exit button.
# Line 1 is also read from the X side, as a Unicode program gets it. The
# prompts are dismissed in turn by OK, Escape and the close box.
source "$(dirname "$0")/lib.sh"
per_line="${1:?usage: $0 ADDRESSES_PER_LINE}"
start_wine

entries=40
expected="$WORK_DIR/expected"
list="$(address_file)"
addresses=()
for i in $(seq 1 "$entries"); do
    case $i in
        2) addresses+=($'\xc8\xe2\xe0\xed@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4') ;; # Windows-1251
        17) addresses+=('Иван@пример.рф') ;;                                    # UTF-8
        18) addresses+=($'\x98\xff\xc0\x80@broken.example') ;;                  # 0x98 is valid in neither
        33) addresses+=("$(head -c 100000 /dev/zero | tr '\0' 'x')") ;;         # 100,000 bytes
        *) addresses+=("user$i@example.org") ;;
    esac
done
write_address_list "$list" "$expected" "$per_line" "${addresses[@]}"
lines=$(((entries + per_line - 1) / per_line))

start_ready_window "$entries"
if [[ "$per_line" != 15 ]]; then
    driver set-spin "$per_line"
    read_controls
    [[ "$(control_at Edit 209 46 | field "$FIELD_TEXT")" == "$per_line" ]] || fail "the spin does not show $per_line"
fi
driver click "Копировать в буфер"

for k in $(seq 1 "$lines"); do
    echo "line $k of $lines: the prompt, the counters, the clipboard's bytes"
    expect_box Warning "Теперь вставляй из буфера строку $k и жми ОК!"
    read=$((k * per_line < entries ? k * per_line : entries))
    expect_counters "$entries $read $((entries - read)) $k"
    expect_clipboard_bytes "$expected/$k"
    if [[ $k -eq 1 ]]; then
        echo "line 1 from the X side: the Windows-1251 bytes arrive as UTF-8"
        iconv -f CP1251 -t UTF-8 "$expected/1" >"$WORK_DIR/expected-x"
        grep -q 'Иван@пример.рф' "$WORK_DIR/expected-x" || fail "line 1 does not hold the Windows-1251 address"
        expect_clipboard "$WORK_DIR/expected-x"
    fi
    dismissals=(ok escape close-box)
    dismiss_box "${dismissals[k % 3]}"
done

echo "done: the copy button gone, the notice and the exit button shown; the last line stays"
expect_no_box
read_controls
expect_state "Копировать в буфер" "hidden disabled"
expect_state "Все строки скопированы!" "visible enabled"
expect_state "Выход" "visible enabled"
expect_counters "$entries $entries 0 $lines"
expect_clipboard_bytes "$expected/$lines"
driver click "Выход"
expect_exit_0
echo "copy run at $per_line a line passed"
