#!/usr/bin/env bash
# The window at start-up as read from the Windows side: outer size, place,
# frame, every control's rectangle, text and state, the spin's range, the tab
# order and the focus.
source "$(dirname "$0")/lib.sh"
start_wine
printf 'a@example.org\r\nb@example.org\r\nc@example.org\r\n' >"$(address_file)"
start_ready_window 3
read_controls

echo "the window: 441 x 337, centred on the 1280 x 1024 screen, sizeable, with system menu, minimise and maximise boxes"
IFS=$'\t' read -r _ left top width height _ _ style caption < <(grep '^window' "$WORK_DIR/controls")
[[ "$caption" == Pastrel ]] || fail "caption '$caption'"
[[ "$width x $height" == "441 x 337" ]] || fail "outer size $width x $height"
[[ "$left,$top" == "$(((1280 - 441) / 2)),$(((1024 - 337) / 2))" ]] || fail "placed at $left,$top"
for bit in 0x00040000:sizeable 0x00080000:system-menu 0x00020000:minimise-box 0x00010000:maximise-box; do
    ((0x$style & ${bit%%:*})) || fail "the window has no ${bit#*:} (style $style)"
done

echo "every control where the layout puts it, with its text and start state"
# class, left, top, width, height in the window's client area (the group's
# rows add its corner, 20,80), text, state at start.
layout=(
    "Static|16|8|402|16|Программа копирует E-mail адреса строками в буфер|visible enabled"
    "Static|18|49|188|13|Количество E-mail адресов в строке :|visible enabled"
    "Static|235|85|105|13|Строк скопировано :|visible enabled"
    "Static|345|85|6|13|0|visible enabled"
    "Static|95|200|253|24|Все строки скопированы!|hidden enabled"
    "Button|125|231|181|35|Копировать в буфер|visible enabled"
    "Button|20|80|196|111|Количество адресов|visible enabled"
    "Static|35|110|76|13|всего в файле:|visible enabled"
    "Static|35|130|55|13|прочитано:|visible enabled"
    "Static|35|150|50|13|осталось:|visible enabled"
    "Edit|120|105|71|21|3|visible enabled"
    "Edit|120|125|71|21|0|visible enabled"
    "Edit|120|145|71|21|3|visible enabled"
    "Button|180|270|66|25|Выход|hidden disabled"
)
near() {
    (($1 - $2 <= 2 && $2 - $1 <= 2))
}
for row in "${layout[@]}"; do
    IFS='|' read -r class left top width height text state <<<"$row"
    line="$(control_at "$class" "$left" "$top")"
    [[ -n "$line" ]] || fail "no $class at $left,$top for '$text'"
    IFS=$'\t' read -r _ _ _ _ _ got_width got_height visible enabled _ _ _ got_text <<<"$line"
    near "$got_width" "$width" && near "$got_height" "$height" ||
        fail "'$text' is $got_width x $got_height, expected $width x $height"
    [[ "$got_text" == "$text" ]] || fail "the $class at $left,$top reads '$got_text', expected '$text'"
    [[ "$visible $enabled" == "$state" ]] || fail "'$text' is '$visible $enabled' at start, expected '$state'"
done
# The table's controls and the spin's two windows, nothing else.
controls=$(grep -cv '^window\|^focus' "$WORK_DIR/controls")
[[ $controls -eq $((${#layout[@]} + 2)) ]] || fail "$controls controls, expected $((${#layout[@]} + 2))"

echo "the heading centred; the counters read-only"
heading_style="$(control_at Static 16 8 | field "$FIELD_STYLE")"
(((0x$heading_style & 0x3) == 0x1)) || fail "the heading is not centred (style $heading_style)"
for at in "$TOTAL_AT" "$READ_AT" "$REMAINING_AT"; do
    # shellcheck disable=SC2086 # class, left, top
    counter_style="$(control_at $at | field "$FIELD_STYLE")"
    ((0x$counter_style & 0x0800)) || fail "the counter at $at is not read-only (style $counter_style)"
done

echo "the spin: its edit and up-down together 42 x 22 at 209,46, range 1 to 15, value 15"
spin_edit="$(control_at Edit 209 46)"
[[ -n "$spin_edit" ]] || fail "no edit at 209,46"
up_down="$(awk -F'\t' '$3 == "msctls_updown32"' "$WORK_DIR/controls")"
[[ $(wc -l <<<"$up_down") -eq 1 ]] || fail "not one up-down control"
IFS=$'\t' read -r edit_index _ _ edit_left edit_top edit_width edit_height _ _ _ _ _ edit_text <<<"$spin_edit"
IFS=$'\t' read -r _ _ _ arrows_left arrows_top arrows_width arrows_height arrows_visible _ _ buddy range _ <<<"$up_down"
[[ "$buddy" == "$edit_index" ]] || fail "the up-down's buddy is control $buddy, not the edit at 209,46"
[[ "$arrows_visible" == visible ]] || fail "the up-down is hidden"
spin_left=$((edit_left < arrows_left ? edit_left : arrows_left))
spin_right=$((edit_left + edit_width > arrows_left + arrows_width ? edit_left + edit_width : arrows_left + arrows_width))
spin_top=$((edit_top < arrows_top ? edit_top : arrows_top))
spin_bottom=$((edit_top + edit_height > arrows_top + arrows_height ? edit_top + edit_height : arrows_top + arrows_height))
near "$spin_left" 209 && near "$spin_top" 46 && near $((spin_right - spin_left)) 42 && near $((spin_bottom - spin_top)) 22 ||
    fail "the spin takes $spin_left,$spin_top $((spin_right - spin_left)) x $((spin_bottom - spin_top))"
[[ "$edit_text" == 15 && "$range" == "1..15@15" ]] || fail "the spin shows '$edit_text', range and position $range"

echo "tab order: copy button, spin, the three counters, exit button; the copy button has the focus"
tab_order="$(grep -v '^window\|^focus' "$WORK_DIR/controls" | while IFS=$'\t' read -r _ _ class left top _ _ _ _ style _; do
    if ((0x$style & 0x10000)); then echo "$class $left $top"; fi
done | paste -sd,)"
expected_order="Button 125 231,Edit 209 46,Edit 120 105,Edit 120 125,Edit 120 145,Button 180 270"
[[ "$tab_order" == "$expected_order" ]] || fail "tab stops in the order '$tab_order', expected '$expected_order'"
focus="$(awk -F'\t' '$1 == "focus" { print $2 }' "$WORK_DIR/controls")"
[[ "$(control_at Button 125 231 | field "$FIELD_INDEX")" == "$focus" ]] || fail "control $focus has the focus, not the copy button"

echo "the close box ends the program with exit code 0"
driver close
expect_exit_0
echo "layout checks passed"
