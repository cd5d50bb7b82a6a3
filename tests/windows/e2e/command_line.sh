#!/usr/bin/env bash
# pastrel.exe started from the Windows side as Explorer starts it for a list
# dropped on it: the list's path, a Cyrillic folder and name with spaces, quoted
# on its UTF-16 command line, from an empty working folder. The window counts and
# copies that list; the error boxes name the user's file; options and more than
# one argument get the usage in an error box and exit code 2, with no window.
source "$(dirname "$0")/lib.sh"
start_wine
exe="$(without_aslr winepath -w "$PASTREL_EXE")"
usage="Usage: pastrel.exe [FILE]"
mkdir -p "$WORK_DIR/run"

# Starts the program through the driver, which ends with the program's exit code.
start_with() {
    (cd "$WORK_DIR/run" && exec "${WITHOUT_ASLR[@]}" wine "$PASTREL_DRIVER" run "$exe" "$@" >"$WORK_DIR/pastrel.log" \
        2>>"$WORK_DIR/driver.log") &
    PASTREL_PID=$!
    E2E_PIDS+=("$PASTREL_PID")
}

windows_path() {
    without_aslr winepath -w "$1"
}

expect_ready() {
    driver wait-window Pastrel 30 || fail "no Pastrel window"
    for _ in $(seq 100); do
        [[ "$(counters)" == "$1 0 $1 0" ]] && return 0
        sleep 0.1
    done
    fail "the window does not become ready with a total of $1: $(counters)"
}

folder="$WORK_DIR/Списки рассылки"
list="$folder/клиенты 2026.txt"
expected="$WORK_DIR/expected"
mkdir -p "$folder"
write_forty_addresses "$list" "$expected"

echo "the list's full path: counted, copied line by line from it, CF_UNICODETEXT and CF_TEXT"
start_with "$(windows_path "$list")"
expect_ready 40
driver click "Копировать в буфер"
for line in 1 2 3; do
    expect_box Warning "Теперь вставляй из буфера строку $line и жми ОК!"
    if [[ $line == 1 ]]; then
        driver unicode-clipboard >"$WORK_DIR/unicode" || fail "the driver could not read CF_UNICODETEXT"
        expect_same_bytes "$expected/1.text" "$WORK_DIR/unicode" "CF_UNICODETEXT differs from line 1's text"
    fi
    expect_clipboard_bytes "$expected/$line"
    press_ok
    wait_box_gone "Теперь вставляй из буфера строку $line и жми ОК!"
done
driver click "Выход"
expect_exit_0

echo "a path relative to the working folder"
start_with '..\Списки рассылки\клиенты 2026.txt'
expect_ready 40
driver close
expect_exit_0

echo "the boxes name the user's file"
: >"$folder/пустой список.txt"
# argument | the box's text
cases=(
    "$(windows_path "$folder")\\нет такого.txt|Файл 'нет такого.txt' не найден!"
    "$(windows_path "$folder")\\пустой список.txt|Файл 'пустой список.txt' пустой!"
    "$(windows_path "$folder")\\|Файл 'Списки рассылки' не найден!"
)
for case in "${cases[@]}"; do
    IFS='|' read -r argument text <<<"$case"
    echo "  $argument: '$text'"
    start_with "$argument"
    expect_box Error "$text"
    press_ok
    expect_exit_0
done

echo "a path longer than 260 characters"
long="$WORK_DIR/$(printf 'папка с длинным именем %s/' 1 2 3 4 5 6 7 8 9 10)клиенты 2026.txt"
mkdir -p "$(dirname "$long")"
cp "$list" "$long"
# winepath cuts its answer at 260 characters; drive Z: is the root folder.
long_windows="Z:${long//\//\\}"
echo "  ${#long_windows} characters"
((${#long_windows} > 260)) || fail "the long path has only ${#long_windows} characters"
start_with "$long_windows"
expect_ready 40
driver close
expect_exit_0

echo "options and more than one argument: the usage in an error box, exit code 2, no window"
for arguments in "/?" "--help" "-h" "--version" "-x" "a.txt|b.txt"; do
    IFS='|' read -r -a split <<<"$arguments"
    echo "  ${split[*]}"
    start_with "${split[@]}"
    mapfile -t box < <(driver prompt 30)
    [[ "${box[0]:-}|${box[1]:-}|${box[2]:-}" == "Error|$usage|not owned by the main window" ]] ||
        fail "the usage box reads '${box[*]}'"
    ! driver wait-window Pastrel 0 || fail "a Pastrel window came up"
    press_ok
    expect_exit_code 2
done
echo "command line checks passed"
