#!/usr/bin/env bash
# The tooltips show when the mouse rests on the copy button and on either part
# of the spin control, with the window's own texts; the first comes on the
# mouse's first visit, as the tips are made then.
source "$(dirname "$0")/lib.sh"
start_wine
printf 'a@example.org\r\nb@example.org\r\nc@example.org\r\n' >"$(address_file)"
start_ready_window 3

# where the mouse rests (a control's text, or the up-down) | the tip
tips=(
    "Копировать в буфер|Копировать строку адресов в буфер"
    "15|Рекомендую 15"
    "up-down|Рекомендую 15"
)
for row in "${tips[@]}"; do
    IFS='|' read -r target expected <<<"$row"
    echo "the mouse on '$target': the tip '$expected'"
    tip="$(driver tooltip "$target")" || fail "no tooltip for '$target': $(tail -1 "$WORK_DIR/driver.log")"
    [[ "$tip" == "$expected" ]] || fail "the tip for '$target' reads '$tip', expected '$expected'"
done

driver close
expect_exit_0
echo "tooltip checks passed"
