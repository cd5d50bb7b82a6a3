#!/usr/bin/env bash
# The window at a display density (the first argument, in dots per inch): its
# outer size scaled from 441 x 337, every control inside the client area and
# none over another (a group holds its rows), the up-down its scaled width
# beside its edit. At 96 dpi the window's picture is the one it always had.
source "$(dirname "$0")/lib.sh"
export PASTREL_DPI="${1:?usage: $0 DPI}"
start_wine
printf 'a@example.org\r\nb@example.org\r\n' >"$(address_file)"
# As MulDiv rounds: to the nearest, halves away from zero.
scaled() {
    echo $((($1 * PASTREL_DPI + 48) / 96))
}
# The size of what is designed from START over LENGTH pixels: its edges scale.
span() {
    echo $(($(scaled $(($1 + $2))) - $(scaled "$1")))
}

# The total counter, the first read-only edit: wherever it stands, once it shows
# the count the window is ready.
total_shown() {
    read_controls
    grep -v '^window\|^focus' "$WORK_DIR/controls" |
        while IFS=$'\t' read -r _ _ class _ _ _ _ _ _ style _ _ text; do
            if [[ $class == Edit ]] && ((0x$style & 0x0800)); then echo "$text"; break; fi
        done
}
start_window
for _ in $(seq 100); do
    [[ "$(total_shown)" == 2 ]] && break
    sleep 0.1
done
[[ "$(total_shown)" == 2 ]] || fail "the window does not show the total of 2 at $PASTREL_DPI dpi"

echo "at $PASTREL_DPI dpi the window is $(scaled 441) x $(scaled 337)"
IFS=$'\t' read -r _ _ _ width height client_width client_height _ <<<"$(grep '^window' "$WORK_DIR/controls")"
[[ "$width x $height" == "$(scaled 441) x $(scaled 337)" ]] || fail "outer size $width x $height"

# The counters' frames share a line by design: rectangles may meet by that line, scaled.
shared=$(((PASTREL_DPI + 95) / 96))
echo "every control inside the client area ($client_width x $client_height), none over another by more than $shared px"
grep -v '^window\|^focus' "$WORK_DIR/controls" | cut -f3-7,10,13 | sed 's/^/    /'
overlaps="$(grep -v '^window\|^focus' "$WORK_DIR/controls" | awk -F'\t' -v w="$client_width" -v h="$client_height" -v shared="$shared" '
    {
        left[NR] = $4; top[NR] = $5; right[NR] = $4 + $6; bottom[NR] = $5 + $7; name[NR] = $3 " \"" $13 "\""
        if ($4 < 0 || $5 < 0 || $4 + $6 > w || $5 + $7 > h) print name[NR] " runs past the client area"
    }
    function holds(a, b) {
        return left[a] <= left[b] && right[b] <= right[a] && top[a] <= top[b] && bottom[b] <= bottom[a]
    }
    END {
        for (a = 1; a <= NR; a++)
            for (b = a + 1; b <= NR; b++)
                if (left[a] + shared < right[b] && left[b] + shared < right[a] &&
                    top[a] + shared < bottom[b] && top[b] + shared < bottom[a] &&
                    !holds(a, b) && !holds(b, a))
                    print name[a] " overlaps " name[b]
    }')"
[[ -z "$overlaps" ]] || fail "$overlaps"

# At 96 dpi the up-down keeps the width it makes itself, as it always had (Wine's is 16 px).
echo "the up-down: $( ((PASTREL_DPI == 96)) && echo "16 or 17" || span 234 17) x $(span 46 22), right beside its edit"
IFS=$'\t' read -r _ _ _ arrows_left arrows_top arrows_width arrows_height _ _ _ buddy _ < <(awk -F'\t' '$3 == "msctls_updown32"' "$WORK_DIR/controls")
IFS=$'\t' read -r _ _ _ edit_left edit_top edit_width edit_height _ < <(awk -F'\t' -v i="$buddy" '$1 == i' "$WORK_DIR/controls")
[[ "$arrows_width x $arrows_height" == "$(span 234 17) x $(span 46 22)" ||
    ($PASTREL_DPI == 96 && "$arrows_width x $arrows_height" == "16 x 22") ]] ||
    fail "the up-down is $arrows_width x $arrows_height"
[[ "$arrows_left,$arrows_top" == "$((edit_left + edit_width)),$edit_top" ]] ||
    fail "the up-down is at $arrows_left,$arrows_top, its edit at $edit_left,$edit_top $edit_width x $edit_height"

if ((PASTREL_DPI == 96)); then
    echo "at 96 dpi the window's picture is the one it always had under this Wine"
    driver screenshot "$(winepath -w "$WORK_DIR/window.bmp")" || fail "the driver could not take the screenshot"
    wine_version="$(wine --version 2>/dev/null)"
    shot="$(sha256sum <"$WORK_DIR/window.bmp" | cut -d' ' -f1)"
    expected="$(awk -v v="$wine_version" '{ line = $0; sub(/ [^ ]*$/, "", line) } line == v { print $NF }' "$(dirname "$0")/window_at_96_dpi.sha256")"
    if [[ -z "$expected" ]]; then
        echo "SKIP: no picture recorded for $wine_version; this one's SHA-256 is $shot"
        driver close
        exit 77
    fi
    [[ "$shot" == "$expected" ]] || { cp "$WORK_DIR/window.bmp" "${TMPDIR:-/tmp}/pastrel-window-96dpi.bmp";
        fail "the window's picture changed (SHA-256 $shot; kept as ${TMPDIR:-/tmp}/pastrel-window-96dpi.bmp)"; }
fi
driver close
expect_exit_0
echo "density checks at $PASTREL_DPI dpi passed"
