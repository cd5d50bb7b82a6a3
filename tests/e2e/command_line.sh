#!/usr/bin/env bash
# The program's command line, on a bare X server. Started from an empty working
# folder with a list's path, the window counts that list and copies it; a missing
# or empty list, or a folder, is named in the error box, and anything but a
# regular file is refused as E-mails.txt is. Options and more than one argument
# get the usage line on standard error and exit status 2, with no window.
# The window and its boxes are read over AT-SPI, as a screen reader reads them.
source "$(dirname "$0")/lib.sh"
: "${PASTREL_VERSION:?PASTREL_VERSION must name the version under test}"
usage='Usage: pastrel [--version | FILE]'
mkdir -p "$WORK_DIR/run"

# Runs the program in the empty working folder and checks its exit status and
# what it printed. A window would show the missing-file box there and wait: the
# program must end by itself.
# Usage: expect_answer STATUS STDOUT STDERR ARGUMENT...
expect_answer() {
    local status="$1" out="$2" err="$3" code=0
    shift 3
    (cd "$WORK_DIR/run" && exec timeout 30 "$PASTREL" "$@" >"$WORK_DIR/out" 2>"$WORK_DIR/err") || code=$?
    [[ $code -ne 124 ]] || fail "pastrel $* did not end by itself"
    [[ $code -eq $status ]] || fail "pastrel $* ended with $code, not $status: $(cat "$WORK_DIR/err")"
    [[ "$(cat "$WORK_DIR/out")" == "$out" ]] || fail "pastrel $* printed '$(cat "$WORK_DIR/out")', not '$out'"
    [[ "$(cat "$WORK_DIR/err")" == "$err" ]] || fail "pastrel $* told '$(cat "$WORK_DIR/err")', not '$err'"
}

echo "without a display: --version and a lone help option are answered"
(
    unset DISPLAY WAYLAND_DISPLAY
    expect_answer 0 "pastrel $PASTREL_VERSION" "" --version
    for option in --help -h /?; do
        expect_answer 2 "" "$usage" "$option"
    done
)

start_x
echo "an unknown option or more than one argument: the usage, exit 2, no window"
expect_answer 2 "" "$usage" -x
expect_answer 2 "" "$usage" --list=a.txt
expect_answer 2 "" "$usage" a.txt b.txt
expect_answer 2 "" "$usage" --version a.txt
expect_answer 0 "pastrel $PASTREL_VERSION" "" -platform xcb --version
expect_answer 2 "" "$usage" -platform xcb --help

start_accessibility

# Waits up to 30 s for the program's window titled so and prints its text,
# which for a box is its message.
window_text() {
    local found
    for _ in $(seq 300); do
        found="$(ask_lines windows windows | awk -F '\t' -v title="$1" '$1 == title { print $3; exit }')"
        [[ -z "$found" ]] || { echo "$found"; return 0; }
        sleep 0.1
    done
    fail "no window '$1' on the accessibility bus"
}

# Waits until the start-up count shows TOTAL as the total and as remaining.
expect_total() {
    wait_counter "всего в файле:" "$1"
    wait_counter "осталось:" "$1"
}

folder="$WORK_DIR/Списки рассылки"
list="$folder/клиенты 2026.txt"
expected="$WORK_DIR/expected"
mkdir -p "$folder"
write_forty_addresses "$list" "$expected"

echo "the list's absolute path: counted, and line 1 copied from it"
start_pastrel "$list"
expect_total 40
press_button Pastrel "Копировать в буфер"
[[ "$(window_text Warning)" == "Теперь вставляй из буфера строку 1 и жми ОК!" ]] || fail "no prompt for line 1"
expect_clipboard_forms "$expected/1" "$expected/1.text"
kill "$PASTREL_PID"
wait "$PASTREL_PID" 2>/dev/null || true

echo "a path relative to the working folder, after one of Qt's options"
start_pastrel -platform xcb "../Списки рассылки/клиенты 2026.txt"
expect_total 40
kill "$PASTREL_PID"
wait "$PASTREL_PID" 2>/dev/null || true

echo "the boxes name the user's file"
: >"$folder/пустой список.txt"
mkfifo "$folder/канал.txt"
# argument | the box's title | its text | whether the program ends with it
cases=(
    "$folder/нет такого.txt|Error|Файл 'нет такого.txt' не найден!|ends"
    "$folder/пустой список.txt|Error|Файл 'пустой список.txt' пустой!|ends"
    "$folder/|Error|Файл 'Списки рассылки' не найден!|ends"
    "$folder/канал.txt|pastrel|Not a regular file.|stays"
)
for case in "${cases[@]}"; do
    IFS='|' read -r argument title text outcome <<<"$case"
    echo "  $(basename "$argument"): '$text'"
    start_pastrel "$argument"
    shown="$(window_text "$title")"
    [[ "$shown" == "$text" ]] || fail "the box '$title' says '$shown', not '$text'"
    press_button "$title" OK
    if [[ "$outcome" == ends ]]; then
        expect_exit_0
    else
        wait_no_window "$title"
        expect_running
        kill "$PASTREL_PID"
        wait "$PASTREL_PID" 2>/dev/null || true
    fi
done
echo "all command line cases passed"
