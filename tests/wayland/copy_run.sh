#!/usr/bin/env bash
# The real program natively on Wayland (headless sway, no Xwayland): start-up, the
# desktop entry's app_id, a whole copy run read back with wl-paste for every type
# on offer, a selection the compositor refuses, the done state's focus and exit,
# SIGTERM at a prompt.
source "$(dirname "$0")/sway.sh"
start_sway

echo "missing file: the error box, Enter, exit 0"
start_pastrel
wait_window Error >/dev/null
keys -k Return
expect_exit_0

expected="$WORK_DIR/expected"
list="$(address_file)"
write_forty_addresses "$list" "$expected"
chmod 644 "$list"

echo "start-up: the window comes up, named for its desktop entry, and no error box"
start_pastrel
window="$(wait_window Pastrel)"
app_id="$(jq -r .app_id <<<"$window")"
[[ "$app_id" == org.pastrel.Pastrel ]] || fail "app_id is '$app_id', not the desktop entry's name"
wait_counter "всего в файле:" 40
[[ -z "$(windows_titled Error)" ]] || fail "an error box came up"
expect_running

echo "line 1: text/plain gives the file's bytes, text/plain;charset=utf-8 each entry's text"
click_button Pastrel "Копировать в буфер"
wait_window Warning >/dev/null
expect_clipboard "$expected/1" "$expected/1.text"
keys -k Return

echo "line 2 holds a 1500-byte address, not cut"
wait_window Warning >/dev/null
expect_clipboard "$expected/2"
[[ $(stat -c %s "$expected/2") -gt 1000 ]] || fail "line 2 is not longer than 1000 bytes"

echo "another program copies, then the compositor closes the prompt: line 3 is refused and reported"
printf 'taken by another program' >"$WORK_DIR/other"
spawn_on_display wl-copy sh -c 'exec wl-copy --foreground <"$0"' "$WORK_DIR/other"
for _ in $(seq 200); do
    [[ "$(on_display wl-paste --no-newline 2>/dev/null)" == "taken by another program" ]] && break
    sleep 0.05
done
rejections=$(grep -c 'Rejecting set_selection' "$COMPOSITOR_LOG" || true)
on_display swaymsg '[title="^Warning$"] kill' >/dev/null
wait_window pastrel >/dev/null
[[ $(grep -c 'Rejecting set_selection' "$COMPOSITOR_LOG" || true) -gt $rejections ]] ||
    fail "the compositor did not refuse the selection"
[[ -z "$(windows_titled Warning)" ]] || fail "a prompt came up for a line that is not on the clipboard"
expect_clipboard "$WORK_DIR/other"
keys -k Return
wait_no_window pastrel
expect_running

echo "the copy button stays; pressed again, the run starts from line 1"
click_button Pastrel "Копировать в буфер"
wait_window Warning >/dev/null
expect_clipboard "$expected/1" "$expected/1.text"
keys -k Return
wait_window Warning >/dev/null
expect_clipboard "$expected/2"
keys -k Escape

echo "line 3: partial, without a trailing separator"
wait_window Warning >/dev/null
expect_clipboard "$expected/3"
keys -k Return
wait_no_window Warning

echo "done: the last line stays on the clipboard; the focus is on Exit, and Space ends the program with 0"
expect_clipboard "$expected/3"
button_centre Pastrel Выход >/dev/null
wait_window Pastrel >/dev/null
keys -k space
expect_exit_0

echo "a short list: one line, then Exit clicked"
printf 'a@example.org\r\nb@example.org\r\n' >"$list"
printf 'a@example.org, b@example.org' >"$expected/short"
start_pastrel
wait_counter "всего в файле:" 2
click_button Pastrel "Копировать в буфер"
wait_window Warning >/dev/null
expect_clipboard "$expected/short"
keys -k Return
wait_no_window Warning
click_button Pastrel Выход
expect_exit_0

echo "SIGTERM at a prompt ends the program with 0"
start_pastrel
wait_counter "всего в файле:" 2
click_button Pastrel "Копировать в буфер"
wait_window Warning >/dev/null
kill -TERM "$PASTREL_PID"
expect_exit_0
echo "all Wayland cases passed"
