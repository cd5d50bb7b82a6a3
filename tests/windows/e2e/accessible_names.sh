#!/usr/bin/env bash
# What a screen reader says for each control, as Wine's oleacc gives it to
# another process: the name (for an edit, the label just before it in z-order)
# and the role. Wine's oleacc has a role of its own only for edits; every other
# control is a client area to it.
source "$(dirname "$0")/lib.sh"
start_wine
printf 'a@example.org\r\nb@example.org\r\nc@example.org\r\n' >"$(address_file)"
start_ready_window 3
read_controls
driver accessible >"$WORK_DIR/accessible" || fail "the driver could not read the accessible names"

# class, left, top in the window's client area | role | name
spin_name="Количество E-mail адресов в строке :"
names=(
    "Static 16 8|client|Программа копирует E-mail адреса строками в буфер"
    "Static 18 49|client|$spin_name"
    "Edit 209 46|editable text|$spin_name"
    "msctls_updown32 234 46|client|$spin_name"
    "Static 235 85|client|Строк скопировано :"
    "Static 345 85|client|0"
    "Static 95 200|client|Все строки скопированы!"
    "Button 125 231|client|Копировать в буфер"
    "Button 20 80|client|Количество адресов"
    "Static 35 110|client|всего в файле:"
    "Edit 120 105|editable text|всего в файле:"
    "Static 35 130|client|прочитано:"
    "Edit 120 125|editable text|прочитано:"
    "Static 35 150|client|осталось:"
    "Edit 120 145|editable text|осталось:"
    "Button 180 270|client|Выход"
)
for row in "${names[@]}"; do
    IFS='|' read -r at role name <<<"$row"
    # shellcheck disable=SC2086 # class, left, top
    index="$(control_at $at | field "$FIELD_INDEX")"
    [[ -n "$index" ]] || fail "no control $at"
    IFS=$'\t' read -r _ _ got_role got_name < <(awk -F'\t' -v i="$index" '$1 == i' "$WORK_DIR/accessible")
    [[ "$got_name" == "$name" ]] || fail "the $at is named '$got_name', expected '$name'"
    [[ "$got_role" == "$role" ]] || fail "the $at ('$name') has the role '$got_role', expected '$role'"
done
[[ $(wc -l <"$WORK_DIR/accessible") -eq ${#names[@]} ]] ||
    fail "$(wc -l <"$WORK_DIR/accessible") accessible controls, expected ${#names[@]}"

driver close
expect_exit_0
echo "accessible name checks passed"
