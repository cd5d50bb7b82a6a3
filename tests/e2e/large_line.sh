#!/usr/bin/env bash
# One 100 MiB address line goes on the clipboard whole; another program reads it
# back byte for byte. Prints the program's peak memory against the line's size.
source "$(dirname "$0")/lib.sh"
start_x
start_accessibility

list="$(address_file)"
size=$((100 * 1024 * 1024))
head -c "$size" /dev/zero | tr '\0' 'a' >"$list"
printf '\r\nb@example.org\r\n' >>"$list"
{ head -c "$size" /dev/zero | tr '\0' 'a'; printf ', b@example.org'; } | sha256sum >"$WORK_DIR/expected.sha"

start_pastrel
wait_counter "всего в файле:" 2
baseline=$(awk '/VmRSS/{print $2}' "/proc/$PASTREL_PID/status")
click_button Pastrel "Копировать в буфер"
for _ in $(seq 600); do [[ -n "$(windows_titled Warning)" ]] && break; sleep 0.05; done
wait_window Warning >/dev/null
xclip -o -selection clipboard -t UTF8_STRING | sha256sum >"$WORK_DIR/got.sha"
cmp -s "$WORK_DIR/expected.sha" "$WORK_DIR/got.sha" || fail "the clipboard does not hold the whole line"
peak=$(awk '/VmHWM/{print $2}' "/proc/$PASTREL_PID/status")
echo "100 MiB line copied whole; peak memory $((peak / 1024)) MiB, $(((peak - baseline) / 1024)) MiB above the idle window's $((baseline / 1024)) MiB"
xdotool key Return
wait_no_window Warning
expect_running
echo "large line case passed"
