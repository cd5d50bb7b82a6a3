#!/usr/bin/env bash
# Takes the README's screenshots under Xvfb with a window manager: the window
# on the sample list, and the first prompt. Writes docs/window.png and docs/prompt.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" --tests imagemagick
"$root/scripts/build.sh" "$root/build" >/dev/null
export PASTREL="$root/build/app/pastrel"
source "$root/tests/e2e/lib.sh"
start_x with-wm
start_accessibility

cp "$root/examples/E-mails.txt" "$(address_file)"
start_pastrel
window="$(wait_window Pastrel)"
wait_counter "всего в файле:" "$(grep -c . "$root/examples/E-mails.txt")"
wait_still "$window" >/dev/null
shot() {
    local id="$1" out="$2" left right top bottom
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r x y w h < <(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}')
    import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" +repage "$out"
}
shot "$window" "$root/docs/window.png"
click_button Pastrel "Копировать в буфер"
prompt="$(wait_window Warning)"
wait_still "$prompt" >/dev/null
shot "$prompt" "$root/docs/prompt.png"
xdotool key Return
echo "wrote docs/window.png and docs/prompt.png"
