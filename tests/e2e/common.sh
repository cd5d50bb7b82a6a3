# Helpers that every end-to-end test shares, whatever it runs on: the address
# list it copies, the program's process, its controls read over AT-SPI and the
# skip of a test whose part this system lacks. Sourced by each platform's lib.sh,
# which defines fail and sets WORK_DIR and PASTREL_PID.

# Ends the test as skipped (ctest's SKIP_RETURN_CODE).
skip() {
    echo "SKIP: $*" >&2
    exit 77
}

# Prints the text an entry of an 8-bit list stands for: the entry itself where
# it is UTF-8, otherwise its bytes read as Windows-1251 (0x98, unassigned there,
# as U+0098, as Windows reads it).
entry_text() {
    if printf '%s' "$1" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
        printf '%s' "$1"
    else
        printf '%s' "$1" | /usr/bin/python3 -c 'import sys
sys.stdout.write("".join("\x98" if b == 0x98 else bytes([b]).decode("cp1251") for b in sys.stdin.buffer.read()))'
    fi
}

# Writes LIST with one entry a line, each padded with blanks that the program
# trims and ended by CR LF, and in EXPECTED_DIR the clipboard lines 1, 2, ...
# that PER_LINE addresses a line make of them: N holds their bytes, N.text
# their text.
# Usage: write_address_list LIST EXPECTED_DIR PER_LINE ENTRY...
write_address_list() {
    local list="$1" expected="$2" per_line="$3" i=0 entry line
    shift 3
    mkdir -p "$expected"
    : >"$list"
    for entry in "$@"; do
        printf '  %s\t\r\n' "$entry" >>"$list"
        line="$expected/$((i / per_line + 1))"
        if ((i % per_line != 0)); then
            printf ', ' >>"$line"
            printf ', ' >>"$line.text"
        fi
        printf '%s' "$entry" >>"$line"
        entry_text "$entry" >>"$line.text"
        i=$((i + 1))
    done
}

# Forty addresses at 15 a line, so three clipboard lines, the last one partial:
# Windows-1251, UTF-8 and bytes valid in neither on line 1, an address of 1500
# bytes on line 2.
# Usage: write_forty_addresses LIST EXPECTED_DIR
write_forty_addresses() {
    local entries=() i
    for i in $(seq 1 40); do
        case $i in
            2) entries+=($'\xc8\xe2\xe0\xed@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4') ;; # Windows-1251
            3) entries+=('Иван@пример.рф') ;;                                     # UTF-8
            4) entries+=($'\xff\xfe\xc0\x80@broken.example') ;;                   # valid in neither
            17) entries+=("$(printf 'x%.0s' $(seq 1500))@example.org") ;;
            *) entries+=("user$i@example.org") ;;
        esac
    done
    write_address_list "$1" "$2" 15 "${entries[@]}"
}

# Forty addresses of about 8,000 bytes at 15 a line: the reader's first block
# (256 KiB) ends inside address 33, on line 3.
# Usage: write_long_addresses LIST EXPECTED_DIR
write_long_addresses() {
    local padding entries=() i
    padding="$(head -c 7980 /dev/zero | tr '\0' 'x')"
    for i in $(seq 1 40); do entries+=("${padding}user$i@example.org"); done
    write_address_list "$1" "$2" 15 "${entries[@]}"
}

# Copies a program that another user runs (through COMMAND, such as setpriv) into
# FOLDER, which that user can reach wherever the checkout is (a root's home is
# closed to others), and prints the copy's path. The copy keeps the file's name.
# Usage: copy_for_user FOLDER FILE [COMMAND...]
copy_for_user() {
    local folder="$1" file="$2" copy
    shift 2
    copy="$folder/$(basename "$file")"
    cp "$file" "$copy"
    chmod 755 "$copy"
    "$@" test -x "$copy" || fail "the user cannot run $copy: give TMPDIR a folder that every user may enter"
    echo "$copy"
}

# Prints the end of the program's output, if it wrote any, for a failure's report.
show_program_output() {
    if [[ -s "$WORK_DIR/pastrel.log" ]]; then
        echo "--- the program's output:" >&2
        tail -n 60 "$WORK_DIR/pastrel.log" >&2
    fi
}

# Fails with MESSAGE, showing the start of both, unless the file READ holds the
# bytes of the file EXPECTED.
# Usage: expect_same_bytes EXPECTED READ MESSAGE
expect_same_bytes() {
    cmp -s "$1" "$2" || {
        echo "expected: $(od -c "$1" | head -5)" >&2
        echo "got:      $(od -c "$2" | head -5)" >&2
        fail "$3"
    }
}

# Waits up to 10 s for the program to end and checks that it ended with this code.
expect_exit_code() {
    for _ in $(seq 200); do
        if ! kill -0 "$PASTREL_PID" 2>/dev/null; then
            local code=0
            wait "$PASTREL_PID" || code=$?
            [[ $code -eq $1 ]] || fail "exit code $code, not $1"
            return 0
        fi
        sleep 0.05
    done
    fail "the program did not end"
}

expect_exit_0() {
    expect_exit_code 0
}

expect_running() {
    kill -0 "$PASTREL_PID" 2>/dev/null || fail "the program ended"
}

# Lists as people's tools save them, each one clipboard line at 15 a line.
ENCODING_CASES=(utf8-mark utf16le utf16be windows-1251-beside-utf-8)

# Writes LIST for the case, and EXPECTED_DIR/CASE.text, the line's text, and
# EXPECTED_DIR/CASE, its bytes for 8-bit readers: an 8-bit list's own bytes, a
# UTF-16 list's text as UTF-8 (Windows has its code page there instead).
# Usage: write_encoding_case CASE LIST EXPECTED_DIR
write_encoding_case() {
    local case="$1" list="$2" expected="$3"
    local utf16=$'Иван@пример.рф\r\n  user2@example.org\t\r\nпётр@почта.рф\r\n'
    mkdir -p "$expected"
    case "$case" in
        utf8-mark)
            printf '\xef\xbb\xbfuser1@example.org\r\nuser2@example.org\r\nuser3@example.org\r\n' >"$list"
            printf 'user1@example.org, user2@example.org, user3@example.org' >"$expected/$case.text"
            ;;
        utf16le)
            { printf '\xff\xfe'; printf '%s' "$utf16" | iconv -f UTF-8 -t UTF-16LE; } >"$list"
            printf 'Иван@пример.рф, user2@example.org, пётр@почта.рф' >"$expected/$case.text"
            ;;
        utf16be)
            { printf '\xfe\xff'; printf '%s' "$utf16" | iconv -f UTF-8 -t UTF-16BE; } >"$list"
            printf 'Иван@пример.рф, user2@example.org, пётр@почта.рф' >"$expected/$case.text"
            ;;
        windows-1251-beside-utf-8)
            rm -f "$expected/1" "$expected/1.text"
            write_address_list "$list" "$expected" 15 $'\xcf\xe5\xf2\xf0@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4' 'пётр@почта.рф'
            mv "$expected/1" "$expected/$case"
            mv "$expected/1.text" "$expected/$case.text"
            return
            ;;
    esac
    cp "$expected/$case.text" "$expected/$case"
}

# Helper processes that answer commands over a pair of pipes, by name: the file
# descriptors each platform's start_driver opens.
declare -A DRIVER_IN DRIVER_OUT

# Sends a helper one command. A helper that has ended would otherwise end the
# test by SIGPIPE without a word, or only the command substitution it runs in.
send_command() {
    local status=0
    trap '' PIPE
    echo "$2" 2>/dev/null >&"${DRIVER_IN[$1]}" || status=$?
    trap - PIPE
    [[ $status -eq 0 ]] || fail "$1 has ended before the command '$2'"
}

# Sends one command to a helper and prints its one-line answer.
ask() {
    local answer
    send_command "$1" "$2"
    read -r -t 30 answer <&"${DRIVER_OUT[$1]}" || fail "$1 did not answer '$2'"
    echo "$answer"
}

# Sends one command to a helper and prints the lines of its answer, which ends
# with an empty line.
ask_lines() {
    local answer
    send_command "$1" "$2"
    while read -r -t 30 answer <&"${DRIVER_OUT[$1]}" || fail "$1 did not answer '$2'"; do
        [[ -z "$answer" ]] && return 0
        echo "$answer"
    done
}

# The program's controls as a screen reader finds them, through the AT-SPI reader
# (tests/wayland/accessible_windows.py) that each platform's start_accessibility
# starts as the helper "windows". Each wait polls every 50 ms up to its bound.

# Waits up to 10 s for the button named so in the window titled so to be shown and
# enabled, and prints its centre in the window's coordinates, "X Y".
# Usage: button_centre WINDOW BUTTON
button_centre() {
    local answer
    for _ in $(seq 200); do
        answer="$(ask windows "button $1"$'\t'"$2")" || exit 1 # ask has said why
        [[ "$answer" == missing ]] || { echo "$answer"; return 0; }
        sleep 0.05
    done
    fail "no button '$2' shown and enabled in window '$1'"
}

# Presses a button as a screen reader does, once it is shown and enabled: no input
# event, no change of focus.
# Usage: press_button WINDOW BUTTON
press_button() {
    for _ in $(seq 200); do
        [[ "$(ask windows "press $1"$'\t'"$2")" == pressed ]] && return 0
        sleep 0.05
    done
    fail "no button '$2' shown and enabled in window '$1'"
}

# Waits up to 10 s for the program's window titled so to be active, as the program
# tells it: keys go to the active window.
wait_active() {
    for _ in $(seq 200); do
        ask_lines windows windows | awk -F '\t' -v title="$1" '$1 == title && $2 == 1 { found = 1 } END { exit !found }' &&
            return 0
        sleep 0.05
    done
    fail "window '$1' did not become active"
}

# The text in the field named so of the main window.
field() {
    ask_lines windows "fields Pastrel" | awk -F '\t' -v name="$1" '$1 == name { print $2 }'
}

# Waits up to 30 s for the main window's counter named so to read VALUE: the
# start-up count of a large list on a sanitizer build takes seconds.
# Usage: wait_counter NAME VALUE
wait_counter() {
    for _ in $(seq 600); do
        [[ "$(field "$1")" == "$2" ]] && return 0
        sleep 0.05
    done
    fail "the counter '$1' reads '$(field "$1")', not '$2'"
}
