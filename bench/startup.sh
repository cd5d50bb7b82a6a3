#!/usr/bin/env bash
# Launch to the window mapped, Pastrel (with a list of 3 lines) against a bare Qt
# Widgets window of the same size with one label, on one private Xvfb with xcb and
# no window manager: runs alternate, after warm-up runs that fill the caches; prints
# the medians, their ratio and the resident sets side by side, and the processor
# time to the map and to the window painted (Pastrel's with its counts), which a
# busy machine disturbs less; then, under callgrind, the instructions run to the map
# and to the window painted, each program left 3 s after its map and then ended,
# which no other load changes (medians of three runs). FONTS "typical" leaves out
# the Noto families, which make thousands of fonts and whose database cost, alike in
# both programs, would swamp the difference; a typical desktop has some 160 fonts.
# Usage: bench/startup.sh BUILD_DIR [RUNS] [all|typical]
set -euo pipefail
build="$(cd "${1:?usage: $0 BUILD_DIR [RUNS] [all|typical]}" && pwd)"
runs="${2:-10}"
fonts="${3:-all}"
watcher="$build/bench/map_watcher"
pastrel="$build/app/pastrel"
bare="$build/bench/bare_window"
# Long enough for both windows to be painted; shorter than Pastrel's activation fallback.
settle_ms=300

work="$(mktemp -d)"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

if [[ "$fonts" == typical ]]; then
    cat >"$work/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <glob>/usr/share/fonts/truetype/noto/*</glob>
      <glob>/usr/share/fonts/opentype/noto/*</glob>
    </rejectfont>
  </selectfont>
</fontconfig>
CONF
    export FONTCONFIG_FILE="$work/fonts.conf"
elif [[ "$fonts" != all ]]; then
    echo "FONTS is all or typical, not $fonts" >&2
    exit 2
fi

fifo="$work/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
pids+=($!)
read -r display <"$fifo"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

mkdir "$work/run"
cd "$work/run"
printf 'a@example.org\r\nb@example.org\r\nc@example.org\r\n' >E-mails.txt

measure() { "$watcher" "$settle_ms" "$1" 2>/dev/null; }

for _ in 1 2 3; do
    measure "$pastrel" >/dev/null
    measure "$bare" >/dev/null
done
for _ in $(seq "$runs"); do
    echo "pastrel $(measure "$pastrel")" >>"$work/results"
    echo "bare $(measure "$bare")" >>"$work/results"
done

# The median of three runs: a count moves by some 0.1 M from run to run with how the
# program's events happen to come in.
instructions() { # SETTLE_MS PROGRAM
    local out="$work/callgrind.out"
    for _ in 1 2 3; do
        "$watcher" "$1" valgrind --tool=callgrind --callgrind-out-file="$out" "$2" >/dev/null 2>&1
        awk '/^summary:/ { print $2 }' "$out"
    done | sort -n | sed -n 2p
}
# Under callgrind a program runs some fifty times slower: 3 s leaves Pastrel time to
# count the list at its activation and paint the window with the counts.
painted_settle_ms=3000
pastrel_instructions="$(instructions 0 "$pastrel")"
bare_instructions="$(instructions 0 "$bare")"
pastrel_painted="$(instructions "$painted_settle_ms" "$pastrel")"
bare_painted="$(instructions "$painted_settle_ms" "$bare")"

median() { # PROGRAM COLUMN
    awk -v program="$1" -v column="$2" '$1 == program { print $column }' "$work/results" | sort -g |
        awk '{ value[NR] = $1 } END { print (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}
list() { awk -v program="$1" '$1 == program { printf "%s%.1f", sep, $2; sep = " " }' "$work/results"; }

awk -v runs="$runs" -v pt="$(median pastrel 2)" -v bt="$(median bare 2)" \
    -v pc="$(median pastrel 3)" -v bc="$(median bare 3)" \
    -v pr="$(median pastrel 4)" -v br="$(median bare 4)" \
    -v pp="$(median pastrel 5)" -v bp="$(median bare 5)" \
    -v pi="$pastrel_instructions" -v bi="$bare_instructions" \
    -v ppi="$pastrel_painted" -v bpi="$bare_painted" \
    -v plist="$(list pastrel)" -v blist="$(list bare)" -v fonts="$(fc-list | wc -l)" 'BEGIN {
    printf "fonts installed: %d\n", fonts
    printf "launch to window mapped, median of %d (ms):\n", runs
    printf "  pastrel      %7.1f   [%s]\n", pt, plist
    printf "  bare window  %7.1f   [%s]\n", bt, blist
    printf "  ratio pastrel / bare: %.2f\n", pt / bt
    printf "processor time to the map, median (ms):\n"
    printf "  pastrel      %7.1f\n  bare window  %7.1f\n  ratio        %7.2f\n", pc, bc, pc / bc
    printf "processor time to the window painted, median (ms):\n"
    printf "  pastrel      %7.1f\n  bare window  %7.1f\n  ratio        %7.2f\n", pp, bp, pp / bp
    printf "instructions to the map, under callgrind (millions):\n"
    printf "  pastrel      %7.1f\n  bare window  %7.1f\n  ratio        %7.2f\n", pi / 1e6, bi / 1e6, pi / bi
    printf "instructions to the window painted, under callgrind (millions):\n"
    printf "  pastrel      %7.1f\n  bare window  %7.1f\n  ratio        %7.2f\n", ppi / 1e6, bpi / 1e6, ppi / bpi
    printf "resident set, median (MiB):\n"
    printf "  pastrel      %7.1f\n  bare window  %7.1f\n  difference   %7.1f\n", pr / 1024, br / 1024, (pr - br) / 1024
}'
