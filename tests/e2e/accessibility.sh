#!/usr/bin/env bash
# The program as a screen reader meets it: on a private D-Bus session with the
# AT-SPI bus, every control is named and the prompt can be read, and is where it
# is said to be, also where a GTK desktop's name makes Qt load its GTK platform theme.
source "$(dirname "$0")/lib.sh"
start_x
start_accessibility
# As on a GTK desktop, where Qt loads its GTK platform theme if installed.
export XDG_CURRENT_DESKTOP=GNOME

printf 'a@example.org\r\nb@example.org\r\nc@example.org\r\n' >"$(address_file)"
start_pastrel
wait_window Pastrel >/dev/null
env "${ACCESSIBILITY_ENVIRONMENT[@]}" /usr/bin/python3 "$(dirname "$0")/accessibility_check.py" 3
prompt="$(wait_window Warning)"
expect_accessible_place Warning "$prompt"
xdotool key Return
wait_no_window Warning
echo "accessibility case passed"
