# Helpers for running the Windows program under Wine on a private X server and
# driving it from the Windows side with the test driver. Sourced by the win32
# e2e scripts and the Wine benchmark. PASTREL_EXE is the program under test,
# PASTREL_DRIVER the driver, PASTREL_WINE_TEMPLATE the template prefix that the
# tests of one build share.

# Wine's helpers (wineserver, services.exe, explorer.exe) detach themselves; as
# a child subreaper the script becomes their parent and can stop them by PID.
if [[ -z "${PASTREL_SUBREAPER:-}" ]]; then
    PASTREL_SUBREAPER=1 exec python3 -c '
import ctypes, os, sys
PR_SET_CHILD_SUBREAPER = 36
if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
    sys.exit("prctl: " + os.strerror(ctypes.get_errno()))
os.execvp(sys.argv[1], sys.argv[1:])' bash "$0" "$@"
fi
unset PASTREL_SUBREAPER

source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/lib.sh"

export WINEPREFIX="$WORK_DIR/prefix"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Code page 1251, as on Russian Windows: the bitmap "MS Sans Serif" draws Cyrillic.
export LC_ALL=ru_RU.UTF-8

# Debian's wine64 has no preloader: with address randomisation about one start
# in thousands fails to map the shared user data.
readonly WITHOUT_ASLR=(setarch "$(uname -m)" -R)
without_aslr() {
    "${WITHOUT_ASLR[@]}" "$@"
}

stop_wine() {
    if [[ -d "$WINEPREFIX" ]]; then
        wineserver -k 2>/dev/null || true
    fi
    local child
    for child in $(ps -o pid= --ppid $$); do kill "$child" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap 'stop_wine; cleanup' EXIT
trap 'exit 143' TERM INT

# Makes the template prefix once per build, under a lock, and copies it.
make_prefix() {
    local template="${PASTREL_WINE_TEMPLATE:-${TMPDIR:-/tmp}/pastrel-wine-template-$(id -u)}"
    local lock
    exec {lock}>"$template.lock"
    flock "$lock"
    if [[ ! -d "$template" ]]; then
        local fresh="$template.new.$$"
        rm -rf "$fresh"
        (
            export WINEPREFIX="$fresh"
            without_aslr wineboot --init
            # Without a window manager a managed window's close waits 2 s.
            without_aslr wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
            wineserver -w
        ) >>"$WORK_DIR/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -5 "$WORK_DIR/wineboot.log")"
        # Debian's Wine does not find the fonts it ships.
        cp /usr/share/wine/fonts/* "$fresh/drive_c/windows/Fonts/"
        mv "$fresh" "$template"
    fi
    flock -u "$lock"
    exec {lock}>&-
    cp -a "$template" "$WINEPREFIX"
}

# A private X server and a fresh prefix with a running wineserver, at the
# display density PASTREL_DPI gives (96 dots per inch unless it does).
start_wine() {
    start_x
    make_prefix
    without_aslr wineserver -p
    if [[ -n "${PASTREL_DPI:-}" ]]; then
        without_aslr wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$PASTREL_DPI" /f \
            >>"$WORK_DIR/wineboot.log" 2>&1 || fail "cannot set the density to $PASTREL_DPI dpi"
    fi
}

# Starts pastrel.exe in $WORK_DIR/run, where the test puts its E-mails.txt.
start_pastrel() {
    mkdir -p "$WORK_DIR/run"
    (cd "$WORK_DIR/run" && exec "${WITHOUT_ASLR[@]}" wine "${PASTREL_EXE:?PASTREL_EXE must name pastrel.exe}" >"$WORK_DIR/pastrel.log" 2>&1) &
    PASTREL_PID=$!
    E2E_PIDS+=("$PASTREL_PID")
}

driver() {
    without_aslr wine "${PASTREL_DRIVER:?PASTREL_DRIVER must name the test driver}" "$@" 2>>"$WORK_DIR/driver.log"
}

# Starts the program and waits for its window to be ready for input.
start_window() {
    start_pastrel
    driver wait-window Pastrel 30 || fail "no Pastrel window"
}

# Fields of the controls listing (see driver.cpp).
readonly FIELD_INDEX=1 FIELD_STYLE=10 FIELD_TEXT=13

# Saves the window's controls to $WORK_DIR/controls.
read_controls() {
    driver controls >"$WORK_DIR/controls" || fail "the driver could not list the controls"
}

# The listing's line of the control of CLASS whose top left corner is within
# 2 px of LEFT, TOP in the window's client area.
control_at() {
    local class="$1" left="$2" top="$3"
    awk -F'\t' -v c="$class" -v l="$left" -v t="$top" \
        '$1 != "window" && $3 == c && ($4 - l) ^ 2 <= 4 && ($5 - t) ^ 2 <= 4 { print; exit }' "$WORK_DIR/controls"
}

field() {
    cut -f "$1"
}

# Checks the message box that is up: its title and text, one button, owned by the window.
expect_box() {
    local title="$1" text="$2" box
    mapfile -t box < <(driver prompt 30)
    [[ ${#box[@]} -eq 4 ]] || fail "no message box came up (expected '$title': '$text')"
    [[ "${box[0]}" == "$title" ]] || fail "box titled '${box[0]}', expected '$title'"
    [[ "${box[1]}" == "$text" ]] || fail "box text '${box[1]}', expected '$text'"
    [[ "${box[2]}" == "owned by the main window" ]] || fail "box '$title' is ${box[2]}"
    [[ "${box[3]}" != *"|"* && -n "${box[3]}" ]] || fail "box '$title' has the buttons '${box[3]}', not one"
}

# Waits until no box with this text is up: keys reach the box in their own time.
wait_box_gone() {
    local text="$1" box
    for _ in $(seq 50); do
        mapfile -t box < <(driver prompt 0)
        [[ "${box[1]:-}" == "$text" ]] || return 0
        sleep 0.1
    done
    fail "the box '$text' stays"
}

expect_no_box() {
    if driver prompt 0 >/dev/null; then fail "a message box is up"; fi
}

press_ok() {
    dismiss_box ok
}

# Dismisses the message box by "ok", "escape" or "close-box".
dismiss_box() {
    driver dismiss "$1" || fail "could not dismiss the box by $1"
}

# Compares the clipboard's CF_TEXT bytes, read from the Windows side, with a file.
expect_clipboard_bytes() {
    local expected="$1"
    driver clipboard >"$WORK_DIR/clipboard" || fail "the driver could not read the clipboard"
    expect_same_bytes "$expected" "$WORK_DIR/clipboard" "clipboard differs from $expected"
}

# Another program keeps the clipboard open for SECONDS; returns once it holds it.
hold_clipboard() {
    local seconds="$1"
    driver hold-clipboard "$seconds" >"$WORK_DIR/holder" &
    HOLDER_PID=$!
    for _ in $(seq 200); do
        [[ -s "$WORK_DIR/holder" ]] && return 0
        kill -0 "$HOLDER_PID" 2>/dev/null || fail "the holder could not open the clipboard"
        sleep 0.05
    done
    fail "the holder did not take the clipboard"
}

# Where the counters sit in the window's client area (the group's rows include its corner).
readonly TOTAL_AT="Edit 120 105" READ_AT="Edit 120 125" REMAINING_AT="Edit 120 145" LINES_COPIED_AT="Static 345 85"

# Total, read, remaining and lines copied, as the window shows them now.
counters() {
    read_controls
    local at
    for at in "$TOTAL_AT" "$READ_AT" "$REMAINING_AT" "$LINES_COPIED_AT"; do
        # shellcheck disable=SC2086 # class, left, top
        control_at $at | field "$FIELD_TEXT"
    done | paste -sd' '
}

expect_counters() {
    local expected="$1" shown
    shown="$(counters)"
    [[ "$shown" == "$expected" ]] || fail "counters (total read remaining lines) show '$shown', expected '$expected'"
}

# Visible or hidden, enabled or disabled, of the control with this text.
state_of() {
    awk -F'\t' -v t="$1" '$1 != "window" && $13 == t { print $8 " " $9; exit }' "$WORK_DIR/controls"
}

expect_state() {
    local text="$1" expected="$2" state
    state="$(state_of "$text")"
    [[ "$state" == "$expected" ]] || fail "'$text' is '$state', expected '$expected'"
}

# Starts the program on a list of TOTAL lines and waits until the start-up
# check has shown the count: the check runs after the window first shows.
start_ready_window() {
    local total="$1"
    start_window
    for _ in $(seq 100); do
        [[ "$(counters)" == "$total 0 $total 0" ]] && return 0
        sleep 0.1
    done
    fail "the window does not become ready with a total of $total: $(counters)"
}

# Checks, on a fresh listing, that the control of CLASS at LEFT, TOP has the keyboard.
expect_focus() {
    read_controls
    local focus wanted
    focus="$(awk -F'\t' '$1 == "focus" { print $2 }' "$WORK_DIR/controls")"
    wanted="$(control_at "$@" | field "$FIELD_INDEX")"
    [[ -n "$wanted" && "$focus" == "$wanted" ]] || fail "control $focus has the keyboard, not the $1 at $2,$3"
}

spin_text() {
    read_controls
    control_at Edit 209 46 | field "$FIELD_TEXT"
}
