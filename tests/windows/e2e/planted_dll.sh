#!/usr/bin/env bash
# No DLL put beside pastrel.exe or in the working folder, as in a download
# folder, loads into it at any moment of a whole run (start, count, copy, exit),
# the C runtime's start-up before wWinMain included. The DLLs planted are every
# one a whole run loads, by Wine's +loaddll log, but pastrel.exe's own imports,
# which the loader takes before the program's first instruction (imports.sh
# keeps them to KnownDLLs). Wine takes a planted DLL only when told to prefer
# native ones; some it takes for its own DLLs' imports however early a program
# restricts its search: those a program that restricts it at its first
# instruction also gets are Wine's, not pastrel.exe's.
source "$(dirname "$0")/lib.sh"
start_wine
app="$WORK_DIR/app"
run="$WORK_DIR/run"
mkdir -p "$app" "$run"
cp "$PASTREL_EXE" "$app/pastrel.exe"
cp "${PASTREL_SEARCH_RESTRICTED_FIRST:?}" "$app/search_restricted_first.exe"
PASTREL_EXE="$app/pastrel.exe"
printf 'a@example.org\r\nb@example.org\r\n' >"$(address_file)"
lower() {
    tr '[:upper:]' '[:lower:]'
}

# The paths of what Wine's log shows loaded into the process that loaded PROGRAM, one a line.
loaded_into() {
    local log="$1" program="$2" pid
    pid="$(grep -F "\\$program\" at" "$log" | grep -m1 -o '^[0-9a-f]*')"
    [[ -n "$pid" ]] || fail "$program is not in Wine's log of loaded DLLs"
    grep "^$pid:[0-9a-f]*:trace:loaddll:.* Loaded L\"" "$log" | sed 's/.* Loaded L"//; s/" at .*//; s/\\\\/\\/g'
}

# Start, count, a copy run of two lines, exit: whatever pastrel.exe loads in its life.
whole_run() {
    start_ready_window 2
    driver set-spin 1
    driver click "Копировать в буфер"
    for line in 1 2; do
        expect_box Warning "Теперь вставляй из буфера строку $line и жми ОК!"
        press_ok
        wait_box_gone "Теперь вставляй из буфера строку $line и жми ОК!"
    done
    driver click "Выход"
    expect_exit_0
}

# Plants the marking DLL under each name given, beside the programs and in the working folder.
plant() {
    rm -f "$app"/*.dll "$app"/*.drv "$run"/*.dll "$run"/*.drv "$app"/*.loaded "$run"/*.loaded
    local name overrides=
    for name in "$@"; do
        cp "${PASTREL_PLANTED_DLL:?}" "$app/$name"
        cp "$PASTREL_PLANTED_DLL" "$run/$name"
        overrides+=";${name%.*}=n,b"
    done
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d$overrides"
}

# The planted DLLs that a log shows loaded into PROGRAM, by name. (Paths go to
# awk through the environment: -v would read their backslashes as escapes.)
planted_loaded() {
    loaded_into "$1" "$2" | lower | APP="$(winepath -w "$app" | lower)\\" RUN="$(winepath -w "$run" | lower)\\" \
        PROGRAM="$2" awk '
        BEGIN { app = ENVIRON["APP"]; run = ENVIRON["RUN"]; program = ENVIRON["PROGRAM"] }
        (index($0, app) == 1 && $0 != app program) || index($0, run) == 1 { sub(/.*\\/, ""); print }' | sort -u
}

echo "a whole run with nothing planted: the DLLs it loads"
export WINEDEBUG=+pid,+loaddll
whole_run
loaded_into "$WORK_DIR/pastrel.log" pastrel.exe >"$WORK_DIR/loaded"
imports="$(LC_ALL=C x86_64-w64-mingw32-objdump -p "$PASTREL_EXE" | awk '/DLL Name:/ { print tolower($3) }' | sort -u)"
mapfile -t candidates < <(sed 's/.*\\//' "$WORK_DIR/loaded" | lower | grep -v '\.exe$' | sort -u | grep -vxF "$imports")
((${#candidates[@]} > 0)) || fail "a whole run loads only ${#candidates[@]} DLLs beyond its imports: $(paste -sd' ' "$WORK_DIR/loaded")"
echo "pastrel.exe imports $(paste -sd' ' <<<"$imports"); a whole run also loads ${#candidates[@]} more:"
sort -f "$WORK_DIR/loaded" | sed 's/^/    /'

echo "the DLLs Wine takes from the program's folder for its own imports"
wines_own=()
planted=("${candidates[@]}")
for round in $(seq 1 10); do
    plant "${planted[@]}"
    (cd "$run" && without_aslr wine "$app/search_restricted_first.exe") >"$WORK_DIR/reference.log" 2>&1 || true
    mapfile -t taken < <(planted_loaded "$WORK_DIR/reference.log" search_restricted_first.exe)
    ((${#taken[@]} == 0)) && break
    wines_own+=("${taken[@]}")
    mapfile -t planted < <(printf '%s\n' "${planted[@]}" | grep -vxF "$(printf '%s\n' "${taken[@]}")")
    ((round < 10)) || fail "the reference program keeps loading planted DLLs: ${taken[*]}"
done
(cd "$run" && without_aslr wine "$app/search_restricted_first.exe") >"$WORK_DIR/reference.log" 2>&1 ||
    fail "the reference program fails with the planted DLLs: $(tail -5 "$WORK_DIR/reference.log")"
echo "    Wine's own: ${wines_own[*]:-none}"
# The one DLL pastrel.exe loads by name itself must be among those planted.
[[ " ${planted[*]} " == *" comctl32.dll "* ]] || fail "comctl32.dll is not left to plant: ${planted[*]}"

echo "a program that imports comctl32 loads the uxtheme.dll planted beside it: planting works"
plant uxtheme.dll
cp "${PASTREL_COMCTL32_IMPORTER:?}" "$app/"
(cd "$run" && without_aslr wine "$app/$(basename "$PASTREL_COMCTL32_IMPORTER")") >"$WORK_DIR/importer.log" 2>&1 || true
[[ -e "$app/uxtheme.dll.loaded" ]] ||
    fail "the planted DLL did not load even into a program importing comctl32: $(tail -5 "$WORK_DIR/importer.log")"

echo "a whole run with the other ${#planted[@]} planted beside pastrel.exe and in the working folder loads none of them"
plant "${planted[@]}"
whole_run
mapfile -t taken < <(planted_loaded "$WORK_DIR/pastrel.log" pastrel.exe)
((${#taken[@]} == 0)) || fail "pastrel.exe loaded the planted ${taken[*]}"
markers=("$app"/*.loaded "$run"/*.loaded)
[[ ! -e "${markers[0]}" ]] || fail "planted DLLs left their marks: ${markers[*]}"
echo "    planted: ${planted[*]}"
echo "planted DLL checks passed"
