#!/usr/bin/env bash
# A uxtheme.dll put beside pastrel.exe, as in a download folder, does not load
# into it. Wine takes a DLL beside the program only when told to prefer native
# ones; a program that imports comctl32 shows that the planted one then loads.
source "$(dirname "$0")/lib.sh"
start_wine
mark="$WORK_DIR/run/planted-dll-loaded"
mkdir -p "$WORK_DIR/run"
cp "${PASTREL_PLANTED_DLL:?PASTREL_PLANTED_DLL must name the marking uxtheme.dll}" "$WORK_DIR/run/uxtheme.dll"
cp "${PASTREL_COMCTL32_IMPORTER:?}" "$PASTREL_EXE" "$WORK_DIR/run/"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;uxtheme=n,b"

echo "a program that imports comctl32 loads the uxtheme.dll beside it"
(cd "$WORK_DIR/run" && without_aslr wine ./"$(basename "$PASTREL_COMCTL32_IMPORTER")") >"$WORK_DIR/importer.log" 2>&1 || true
[[ -e "$mark" ]] || fail "the planted DLL did not load even into a program importing comctl32: $(tail -5 "$WORK_DIR/importer.log")"
rm "$mark"

echo "pastrel.exe beside it comes up with its window and does not load it"
printf 'a@example.org\r\n' >"$(address_file)"
PASTREL_EXE="$WORK_DIR/run/$(basename "$PASTREL_EXE")"
start_ready_window 1
[[ ! -e "$mark" ]] || fail "pastrel.exe loaded the uxtheme.dll beside it"
driver close
expect_exit_0
[[ ! -e "$mark" ]] || fail "pastrel.exe loaded the uxtheme.dll beside it"
echo "planted DLL checks passed"
