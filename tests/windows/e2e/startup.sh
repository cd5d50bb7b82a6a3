#!/usr/bin/env bash
# Each start-up outcome of pastrel.exe: the error box over the window with its
# exact text and the counters it shows, then exit code 0; a list of one empty
# line makes the window ready.
source "$(dirname "$0")/lib.sh"
start_wine
list="$(address_file)"

missing="Файл 'E-mails.txt' не найден!"
empty="Файл 'E-mails.txt' пустой!"
no_list() { rm -rf "$list"; }
directory_list() { no_list; mkdir "$list"; }
empty_list() { no_list; : >"$list"; }
ctrl_z_first_list() { no_list; printf '\032a@example.org\r\n' >"$list"; }
# case | how the list is made | the box's text | counters while the box is up
outcomes=(
    "missing|no_list|$missing|0 0 0 0"
    "a directory named E-mails.txt|directory_list|$missing|0 0 0 0"
    "empty|empty_list|$empty|0 0 0 0"
    "Ctrl-Z first|ctrl_z_first_list|$empty|0 0 0 0"
)
for outcome in "${outcomes[@]}"; do
    IFS='|' read -r name make text shown <<<"$outcome"
    echo "$name: the \"Error\" box, then exit code 0"
    "$make"
    start_pastrel
    expect_box Error "$text"
    expect_counters "$shown"
    press_ok
    expect_exit_0
done

echo "a list of just CR LF: ready with a total of 1"
no_list
printf '\r\n' >"$list"
start_ready_window 1
expect_no_box
driver close
expect_exit_0
echo "start-up checks passed"
