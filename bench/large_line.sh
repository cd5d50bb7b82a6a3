#!/usr/bin/env bash
# One huge address line at N = 1 through the real program on a private X
# server: its peak memory at the prompt against the line's size (and against
# both clipboard forms together where they differ), the time from the copy
# button to the prompt, and, after another program has read the line back,
# whether every byte came through. ENCODING is ascii (the text is the bytes)
# or windows-1251 (every byte the letter "а": its text is twice the bytes).
# With a Windows build folder the program is pastrel.exe under Wine, and the
# peaks of the Wine server and of explorer.exe, which hold clipboard data for
# Wine, are shown beside it.
# Usage: bench/large_line.sh BUILD_DIR [ENCODING [SIZE_MIB]]
build="$(realpath "${1:?usage: $0 BUILD_DIR [ascii|windows-1251 [SIZE_MIB]]}")"
encoding="${2:-ascii}"
size=$((${3:-1024} * 1024 * 1024))
under_wine=false
if [[ -f "$build/win32/pastrel.exe" ]]; then
    under_wine=true
    export PASTREL_WINE_TEMPLATE="$build/wine-template" PASTREL_EXE="$build/win32/pastrel.exe"
    export PASTREL_DRIVER="$build/tests/windows/e2e/pastrel_test_driver.exe"
    source "$(dirname "$0")/../tests/windows/e2e/lib.sh"
    start_wine
else
    export PASTREL="$build/app/pastrel"
    source "$(dirname "$0")/../tests/e2e/lib.sh"
    start_x
    start_accessibility
fi

# The line's bytes in the list, and the sums of its two forms as they should read back.
case "$encoding" in
    ascii) byte=a text_bytes=1 ;;
    windows-1251) byte=$'\xe0' text_bytes=2 ;;
    *) fail "unknown encoding $encoding" ;;
esac
list="$(address_file)"
head -c "$size" /dev/zero | tr '\0' "$byte" >"$list"
printf '\r\n' >>"$list"
bytes_sum="$(head -c "$size" /dev/zero | tr '\0' "$byte" | sha256sum)"
# yes ends by SIGPIPE, which is no failure here.
text_sum="$(set +o pipefail; yes "$(printf '%s' "$byte" | iconv -f CP1251 -t UTF-8)" 2>/dev/null | tr -d '\n' 2>/dev/null |
    head -c $((size * text_bytes)) | sha256sum)"

kib() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
mib() { echo $(($1 / 1024)); }

if $under_wine; then
    start_window
    driver set-spin 1
    click() { driver click "Копировать в буфер"; }
    wait_prompt() {
        local box
        for _ in $(seq 120); do
            if mapfile -t box < <(driver prompt 5) && ((${#box[@]})); then
                [[ "${box[0]}" == Warning ]] || fail "the box '${box[0]}' came up: ${box[1]}"
                return
            fi
            expect_running
        done
        fail "no prompt"
    }
    read_bytes() { driver clipboard; }
    read_text() { xclip -o -selection clipboard -t UTF8_STRING; }
    dismiss() { press_ok; }
    # Wine's helpers are this script's children (lib.sh makes it their reaper).
    server_pid="$(pgrep -P $$ wineserver)"
    explorer_pid="$(pgrep -P $$ explorer.exe)"
else
    start_pastrel
    wait_counter "всего в файле:" 1
    wait_active Pastrel
    # N = 1 typed into the spin control, then back to the copy button, which Return presses.
    xdotool key --delay 50 Tab 1 shift+Tab
    click() { xdotool key Return; }
    wait_prompt() {
        for _ in $(seq 6000); do
            [[ -n "$(windows_titled Warning)" ]] && return
            [[ -z "$(windows_titled pastrel)" ]] || fail "the error box came up"
            sleep 0.02
        done
        fail "no prompt"
    }
    read_bytes() { xclip -o -selection clipboard -t text/plain; }
    read_text() { xclip -o -selection clipboard -t UTF8_STRING; }
    dismiss() { xdotool key Return; }
fi
pid="$PASTREL_PID"
idle="$(kib "$pid" VmRSS)"
start=$(date +%s%N)
click
wait_prompt
seconds="$(LC_ALL=C awk -v ns=$(($(date +%s%N) - start)) 'BEGIN { printf "%.1f", ns / 1e9 }')"
peak="$(kib "$pid" VmHWM)"
line_kib=$((size / 1024))
forms_kib=$((line_kib * (1 + text_bytes)))
echo "$encoding line of $(mib $line_kib) MiB, N = 1$($under_wine && echo ', under Wine'):"
echo "  prompt after $seconds s; peak $(mib "$peak") MiB ($(mib "$idle") MiB idle before)"
LC_ALL=C awk -v p="$peak" -v l="$line_kib" -v f="$forms_kib" -v t="$text_bytes" 'BEGIN {
    printf "  peak / line = %.2f", p / l
    if (t > 1) printf "; peak / both forms (%d MiB) = %.2f", f / 1024, p / f
    printf "\n" }'
if $under_wine; then
    echo "  peaks of the Wine server $(mib "$(kib "$server_pid" VmHWM)") MiB," \
        "of explorer.exe (Wine's X11 clipboard) $(mib "$(kib "$explorer_pid" VmHWM)") MiB"
fi

got_bytes="$(read_bytes | sha256sum)"
got_text="$(read_text | sha256sum)"
[[ "$got_bytes" == "$bytes_sum" ]] && echo "  8-bit form read back whole" || echo "  8-bit form DIFFERS"
[[ "$got_text" == "$text_sum" ]] && echo "  UTF-8 form read back whole" || echo "  UTF-8 form DIFFERS"
echo "  peak after both were read: $(mib "$(kib "$pid" VmHWM)") MiB"
dismiss
