#!/usr/bin/env bash
# Beside a real clipboard manager (the first argument):
# - copyq, parcellite: the 20 lines of a 40-address run, two a line, go into the
#   manager's history, every line once and in order, ASCII and UTF-8 lines byte for
#   byte; while a Windows-1251 line and a UTF-8 line are up, STRING and TEXT carry
#   their bytes;
# - xfce4-clipman, which owns CLIPBOARD_MANAGER: the program ends within 1 s of
#   Exit, and the last line is still on the clipboard after it;
# - each: SIGTERM at a prompt (and, beside copyq and parcellite, SIGINT and
#   SIGHUP) ends the program within 1 s with 0 and without another line or box,
#   and the line is read back after the exit.
if [[ "$1" == xfce4-clipman && -z "${PASTREL_PRIVATE_BUS:-}" ]]; then
    PASTREL_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
source "$(dirname "$0")/lib.sh"
manager="$1"
# A release may not package a manager (Debian 13 has no Parcellite); one that
# does must have it installed for the test.
if ! command -v "$manager" >/dev/null; then
    ! apt-cache show "$manager" >/dev/null 2>&1 || fail "$manager is packaged here but not installed"
    skip "$manager is not packaged here"
fi
start_x
start_accessibility
export HOME="$WORK_DIR/home"
mkdir -p "$HOME"

# Each manager with a history reads it by history_count, the number of its entries,
# and history_entry K, the entry K back from the newest.
case "$manager" in
    copyq)
        session="pastrel$$"
        export COPYQ_SETTINGS_PATH="$WORK_DIR/copyq"
        copyq -s "$session" --start-server >"$WORK_DIR/manager.log" 2>&1 &
        E2E_PIDS+=($!)
        history_count() { copyq -s "$session" count 2>/dev/null; }
        history_entry() { copyq -s "$session" read "$1"; }
        ;;
    parcellite)
        mkdir -p "$HOME/.config/parcellite"
        printf '[rc]\nhistory_limit=100\n' >"$HOME/.config/parcellite/parcelliterc"
        parcellite -n >"$WORK_DIR/manager.log" 2>&1 &
        E2E_PIDS+=($!)
        # Its history file: a 32-byte header, then newest first each entry as its
        # size, its text's length, ... and the text at its end.
        parcellite_history() {
            python3 - "$HOME/.local/share/parcellite/history" "$1" <<'EOF'
import struct, sys
try:
    data = open(sys.argv[1], "rb").read()
except FileNotFoundError:
    data = b""
entries, at = [], 32
while at + 8 <= len(data) and struct.unpack_from("<I", data, at)[0]:
    size, length = struct.unpack_from("<II", data, at)
    entries.append(data[at + size - length:at + size])
    at += size
if sys.argv[2] == "count":
    print(len(entries))
else:
    sys.stdout.buffer.write(entries[int(sys.argv[2])])
EOF
        }
        history_count() { parcellite_history count; }
        history_entry() { parcellite_history "$1"; }
        ;;
    xfce4-clipman)
        # It quits without a system tray.
        trayer >/dev/null 2>&1 &
        E2E_PIDS+=($!)
        xfce4-clipman >"$WORK_DIR/manager.log" 2>&1 &
        E2E_PIDS+=($!)
        ;;
    *) fail "unknown clipboard manager $manager" ;;
esac

# Prints the owner of an X selection, 0 for none.
selection_owner() {
    python3 - "$1" <<'EOF'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XGetSelectionOwner.restype = ctypes.c_ulong
display = x11.XOpenDisplay(None)
print(x11.XGetSelectionOwner(display, x11.XInternAtom(display, sys.argv[1].encode(), 0)))
EOF
}

# Waits up to 10 s for the clipboard to hold the bytes of a file as the type given.
# Usage: wait_clipboard FILE TARGET
wait_clipboard() {
    for _ in $(seq 200); do
        xclip -o -selection clipboard -t "$2" >"$WORK_DIR/clipboard" 2>/dev/null && cmp -s "$1" "$WORK_DIR/clipboard" && return 0
        sleep 0.05
    done
    expect_same_bytes "$1" "$WORK_DIR/clipboard" "the clipboard does not hold $1 as $2"
}

# Waits up to 30 s for a prompt other than the window PREVIOUS, and prints its id.
wait_next_prompt() {
    local id
    for _ in $(seq 600); do
        id="$(windows_titled Warning | head -1)"
        if [[ -n "$id" && "$id" != "$1" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.05
    done
    fail "no new prompt appeared"
}

# Starts a run of two lines of ASCII and UTF-8 addresses, each with NAME in it, and
# ends the program with SIGNAL while the first prompt is up; fails unless it ends
# within 1 s and with 0. Leaves line 1 in $WORK_DIR/signal/NAME/1.
# Usage: end_at_prompt SIGNAL NAME
end_at_prompt() {
    local signal="$1" name="$2" entries=() started took_ms
    for i in $(seq 1 16); do
        ((i == 5)) && entries+=("$name$i@пример.рф") || entries+=("$name$i@example.org")
    done
    write_address_list "$(address_file)" "$WORK_DIR/signal/$name" 15 "${entries[@]}"
    start_pastrel
    wait_counter "всего в файле:" 16
    click_button Pastrel "Копировать в буфер"
    wait_window Warning >/dev/null
    wait_clipboard "$WORK_DIR/signal/$name/1" UTF8_STRING
    if [[ "$manager" != xfce4-clipman ]]; then wait_history_count $((before + 1)); fi
    started=$(date +%s%N)
    kill -"$signal" "$PASTREL_PID"
    expect_exit_0
    took_ms=$((($(date +%s%N) - started) / 1000000))
    echo "the program ended $took_ms ms after SIG$signal"
    ((took_ms < 1000)) || fail "the program took $took_ms ms to end after SIG$signal"
}

# Waits up to 30 s for the manager's history to hold COUNT entries.
wait_history_count() {
    for _ in $(seq 600); do
        [[ "$(history_count)" == "$1" ]] && return 0
        sleep 0.05
    done
    fail "the history holds $(history_count) entries, not $1"
}

if [[ "$manager" == xfce4-clipman ]]; then
    for _ in $(seq 600); do
        [[ "$(selection_owner CLIPBOARD_MANAGER)" != 0 ]] && break
        sleep 0.05
    done
    [[ "$(selection_owner CLIPBOARD_MANAGER)" != 0 ]] || fail "xfce4-clipman took no CLIPBOARD_MANAGER"
    expected="$WORK_DIR/expected"
    write_forty_addresses "$(address_file)" "$expected"
    start_pastrel
    wait_counter "всего в файле:" 40
    click_button Pastrel "Копировать в буфер"
    prompt=""
    for line in 1 2 3; do
        prompt="$(wait_next_prompt "$prompt")"
        wait_clipboard "$expected/$line" text/plain
        xdotool key Return
    done
    wait_no_window Warning
    # The button found before the clock starts: under load the lookup over AT-SPI
    # alone can take longer than the program may.
    read -r x y <<<"$(button_centre Pastrel Выход)"
    window="$(wait_window Pastrel)"
    started=$(date +%s%N)
    xdotool mousemove --window "$window" "$x" "$y" click 1
    expect_exit_0
    took_ms=$((($(date +%s%N) - started) / 1000000))
    echo "the program ended $took_ms ms after Exit"
    ((took_ms < 1000)) || fail "the program took $took_ms ms to end after Exit"
    # What xfce4-clipman keeps is text: line 3 is ASCII.
    wait_clipboard "$expected/3" UTF8_STRING

    echo "$manager: SIGTERM at a prompt: the line on the clipboard after the end"
    end_at_prompt TERM term
    wait_clipboard "$WORK_DIR/signal/term/1" UTF8_STRING
    echo "clipboard manager case passed beside $manager"
    exit 0
fi

echo "$manager: its history takes lines of another program first"
# The clipboard it finds when it starts is no new entry: a new text each time.
wait_history_count 0
for i in $(seq 150); do
    printf 'before the run %s' "$i" | xclip -selection clipboard
    sleep 0.2
    [[ "$(history_count)" == 0 ]] || break
done
before="$(history_count)"
((before > 0)) || fail "the history took no line"

echo "$manager: 20 lines, each recorded before its prompt is answered"
entries=()
for i in $(seq 1 40); do
    case $i in
        7) entries+=($'\xc8\xe2\xe0\xed@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4') ;; # Windows-1251
        3 | 21 | 40) entries+=("Пользователь$i@пример.рф") ;;
        *) entries+=("user$i@example.org") ;;
    esac
done
expected="$WORK_DIR/expected"
write_address_list "$(address_file)" "$expected" 2 "${entries[@]}"
start_pastrel
wait_counter "всего в файле:" 40
wait_active Pastrel
xdotool key --delay 50 Tab 2 shift+Tab Return
prompt=""
for line in $(seq 1 20); do
    prompt="$(wait_next_prompt "$prompt")"
    wait_history_count $((before + line))
    # Line 2 holds a UTF-8 address, line 4 a Windows-1251 one.
    if ((line == 2 || line == 4)); then
        for target in STRING TEXT; do expect_clipboard "$expected/$line" "$target"; done
    fi
    xdotool key Return
done
wait_no_window Warning

echo "$manager: the history holds each line once, in order; ASCII and UTF-8 ones exact"
wait_history_count $((before + 20))
for line in $(seq 1 20); do
    ((line == 4)) && continue
    history_entry $((20 - line)) >"$WORK_DIR/entry"
    expect_same_bytes "$expected/$line" "$WORK_DIR/entry" "history entry of line $line"
done
[[ "$(history_entry 20)" == "before the run "* ]] || fail "the entry before line 1 is not the earlier one"
click_button Pastrel Выход
expect_exit_0

before=$((before + 20))
for signal in TERM INT HUP; do
    echo "$manager: SIG$signal at a prompt: the line in the history after the end, and no line after it"
    end_at_prompt "$signal" "${signal,,}"
    wait_history_count $((before + 1))
    history_entry 0 >"$WORK_DIR/entry"
    expect_same_bytes "$WORK_DIR/signal/${signal,,}/1" "$WORK_DIR/entry" "the history's newest entry after SIG$signal"
    before=$((before + 1))
done
echo "clipboard manager case passed beside $manager"
