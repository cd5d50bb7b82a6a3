#!/usr/bin/env bash
# pastrel.exe used from the keyboard alone, with key presses as real input: the
# tab order, the spin's typing and arrow keys, Space and Enter on the focused
# button, the prompts dismissed by Enter, Space and Escape, Alt+F4.
source "$(dirname "$0")/lib.sh"
start_wine
printf '%s\r\n' a b c d e f g >"$(address_file)"
start_ready_window 7
COPY_BUTTON=(Button 125 231)
SPIN=(Edit 209 46)
EXIT_BUTTON=(Button 180 270)

echo "Tab goes to the spin; a letter is refused; 20 stays while typed and becomes 15 when the spin is left"
expect_focus "${COPY_BUTTON[@]}"
driver type tab x
expect_focus "${SPIN[@]}"
[[ "$(spin_text)" == 15 ]] || fail "the spin took a letter: '$(spin_text)'"
driver type 2 0
[[ "$(spin_text)" == 20 ]] || fail "the spin shows '$(spin_text)' while 20 is typed"
driver type shift+tab
expect_focus "${COPY_BUTTON[@]}"
[[ "$(spin_text)" == 15 ]] || fail "20 became '$(spin_text)' when the spin was left, not 15"

echo "the arrow keys step by 1 and stop at 15"
driver type tab up
[[ "$(spin_text)" == 15 ]] || fail "Up went past 15 to '$(spin_text)'"
driver type down down
[[ "$(spin_text)" == 13 ]] || fail "two Downs from 15 give '$(spin_text)'"
driver type shift+tab

echo "3 typed, Space on the copy button: lines a-c, d-f, g; the prompts go by Enter, Space, Escape"
driver type tab 3 shift+tab space
expected_lines=("a, b, c" "d, e, f" "g")
dismissals=(return space escape)
for k in 1 2 3; do
    expect_box Warning "Теперь вставляй из буфера строку $k и жми ОК!"
    printf '%s' "${expected_lines[k - 1]}" >"$WORK_DIR/line"
    expect_clipboard_bytes "$WORK_DIR/line"
    driver type "${dismissals[k - 1]}"
    wait_box_gone "Теперь вставляй из буфера строку $k и жми ОК!"
done
expect_counters "7 7 0 3"

echo "done: the exit button has the keyboard and Enter presses it"
expect_focus "${EXIT_BUTTON[@]}"
driver type return
expect_exit_0

echo "Alt+F4 ends the program with exit code 0"
start_ready_window 7
driver type alt+f4
expect_exit_0
echo "keyboard checks passed"
