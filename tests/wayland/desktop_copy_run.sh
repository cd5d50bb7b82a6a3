#!/usr/bin/env bash
# The real program natively on a headless desktop compositor, mutter, KWin or
# GNOME Shell (the argument's helpers): start-up, the window's app_id, the first
# press copying line 1 with the clipboard read without any change of focus, a
# whole copy run for every type on offer, a selection refused while another
# program holds the focus, and exit; the boxes centred over the window where the
# compositor centres them as the program asks (GNOME Shell places them itself).
source "$(dirname "$0")/$1.sh"
start_compositor

echo "missing file: the error box, centred over the window; Enter, exit 0"
start_pastrel
wait_window Error >/dev/null
expect_box_centred Error
keys Return
expect_exit_0

expected="$WORK_DIR/expected"
list="$(address_file)"
write_forty_addresses "$list" "$expected"
chmod 644 "$list"

echo "start-up: the window comes up with the desktop entry's app_id, the counters read 40, 0, 40, and no error box"
start_pastrel
wait_window Pastrel >/dev/null
expect_app_id
for counter in "всего в файле:=40" "прочитано:=0" "осталось:=40"; do
    [[ "$(field "${counter%=*}")" == "${counter#*=}" ]] ||
        fail "counter '${counter%=*}' reads '$(field "${counter%=*}")', not ${counter#*=}"
done
[[ -z "$(windows_titled Error)" ]] || fail "an error box came up"
expect_running

echo "the first press copies line 1 with no error box; the clipboard is read while the prompt keeps the focus"
keys space
prompt="$(wait_window Warning)"
[[ "$prompt" == "Теперь вставляй из буфера строку 1 и жми ОК!" ]] || fail "the prompt reads '$prompt'"
[[ -z "$(windows_titled pastrel)" ]] || fail "an error box came up: $(windows_titled pastrel)"
expect_box_centred Warning
expect_clipboard "$expected/1" "$expected/1.text"
keys Return

echo "line 2 holds a 1500-byte address, not cut"
wait_window Warning >/dev/null
expect_clipboard "$expected/2"

echo "another program takes the focus and the clipboard, the prompt is pressed without a key: line 3 is refused and reported"
other_text="taken by another program"
other_holds_clipboard() {
    [[ "$(clipboard_bytes 'text/plain;charset=utf-8' 2>/dev/null)" == "$other_text" ]]
}
start_other_program "$other_text"
for _ in $(seq 100); do
    other_holds_clipboard && break
    sleep 0.1
done
press_button Warning OK
report="$(wait_window pastrel inactive)"
[[ "$report" == "Cannot open clipboard." ]] || fail "the report reads '$report'"
[[ -z "$(windows_titled Warning)" ]] || fail "a prompt came up for a line that is not on the clipboard"
other_holds_clipboard || fail "the other program's text is not on the clipboard"
kill "$OTHER_PID"
wait_window pastrel >/dev/null
expect_box_centred pastrel
keys Return
wait_no_window pastrel
expect_running

echo "the copy button stays; pressed again, the run starts from line 1"
wait_window Pastrel >/dev/null
keys space
wait_window Warning >/dev/null
expect_clipboard "$expected/1" "$expected/1.text"
keys Return
wait_window Warning >/dev/null
expect_clipboard "$expected/2"
keys Escape

echo "line 3: partial, without a trailing separator"
wait_window Warning >/dev/null
expect_clipboard "$expected/3"
keys Return
wait_no_window Warning

echo "done: the last line stays on the clipboard; the focus is on «Выход», and Space ends the program with 0"
expect_clipboard "$expected/3"
wait_window Pastrel >/dev/null
keys space
expect_exit_0
echo "all $1 cases passed"
