#!/usr/bin/env bash
# A list the user may not read: the start-up count and the copy run both end in
# the error report, and the window stays usable. Root reads any file, so as root
# the program runs as the unprivileged user "nobody" through setpriv.
source "$(dirname "$0")/lib.sh"
start_x

as_user=()
folder="$WORK_DIR/run"
if [[ "$(id -u)" -eq 0 ]]; then
    command -v setpriv >/dev/null || { echo "SKIP: running as root without setpriv, cannot drop privileges"; exit 0; }
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 755 "$WORK_DIR"
    mkdir -p "$folder"
    chmod 755 "$folder"
    export XDG_RUNTIME_DIR="$WORK_DIR/runtime-nobody"
    mkdir -p "$XDG_RUNTIME_DIR"
    chown nobody "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    PASTREL="$(copy_for_user "$WORK_DIR" "$PASTREL" "${as_user[@]}")"
fi
start_accessibility "${as_user[@]}"
list="$(address_file)"
printf 'a@example.org\r\n' >"$list"
chmod 000 "$list"
"${as_user[@]}" bash -c '[[ ! -r "$0" ]]' "$list" || fail "the list is still readable"

(cd "$folder" && exec "${as_user[@]}" env "${ACCESSIBILITY_ENVIRONMENT[@]}" "$PASTREL" >"$WORK_DIR/pastrel.log" 2>&1) &
PASTREL_PID=$!
E2E_PIDS+=("$PASTREL_PID")

echo "start-up: the report titled with the application's title; the window stays"
wait_window pastrel >/dev/null
xdotool key Return
wait_no_window pastrel
wait_window Pastrel >/dev/null
expect_running

echo "copy run: the same report; the copy button stays"
click_button Pastrel "Копировать в буфер"
wait_window pastrel >/dev/null
xdotool key Return
wait_no_window pastrel
expect_running
chmod 644 "$list"
click_button Pastrel "Копировать в буфер"
wait_window Warning >/dev/null
xdotool key Return
echo "access denied cases passed"
