#!/usr/bin/env bash
# Launch to the window visible under Wine, pastrel.exe (with a list of 3 lines)
# against a bare Win32 window of the same size built with the same flags and
# manifest, both started and watched from the Windows side by one waiter that
# stays up throughout, so that Wine's services keep running and neither program
# pays for them. Runs alternate; prints the medians and their ratio, the
# processor time to visible, the time to the window painted (the program has
# reached its message loop), and the requests each makes of the Wine server up
# to visible and up to painted (counted from the server's debug log, exact where
# times are noisy).
# PASTREL_EXE names another pastrel.exe to measure than the build's.
# Usage: bench/startup_under_wine.sh WINDOWS_BUILD_DIR [RUNS]
build="$(realpath "${1:?usage: $0 WINDOWS_BUILD_DIR [RUNS]}")"
runs="${2:-15}"
export PASTREL_WINE_TEMPLATE="$build/wine-template"
source "$(dirname "$0")/../tests/windows/e2e/lib.sh"
waiter="$build/bench/windows/startup_waiter.exe"
bare="$build/bench/windows/bare_win32_window.exe"
pastrel="$(realpath "${PASTREL_EXE:-$build/win32/pastrel.exe}")"
for program in "$waiter" "$bare" "$pastrel"; do
    [[ -f "$program" ]] || fail "no $program: build the Windows program first (scripts/build-windows.sh)"
done
start_wine
printf 'a@example.org\r\nb@example.org\r\nc@example.org\r\n' >"$(address_file)"
programs=("$pastrel" PastrelMainWindow "$bare" PastrelBareWindow)

(cd "$WORK_DIR/run" && without_aslr wine "$waiter" "$runs" "${programs[@]}") >"$WORK_DIR/results" ||
    fail "the waiter failed"

# The requests each program makes up to the one that shows its window (the
# first reply giving a top-level window with a caption the visible style), and
# up to its first request for a message after that, in its message loop once the
# window is painted; from the log of a server started afresh with request
# tracing. The waiter's marks tell which process is which program. A process's
# first thread names the process ("init_first_thread() = 0 { pid=P, tid=T"), and
# a thread it starts belongs to it ("new_thread( process=ffffffff" and its
# reply's tid).
wineserver -k
wineserver -w
without_aslr wineserver -p -d1 2>"$WORK_DIR/requests"
(cd "$WORK_DIR/run" && without_aslr wine "$waiter" mark "${programs[@]}") || fail "the waiter failed to mark"
requests() { # NTH program of the waiter: requests to visible, to painted
    awk -v nth="$1" '
        { thread = substr($0, 1, index($0, ":") - 1) }
        match($0, /^[0-9a-f]+: init_first_thread\(\) = 0 \{ pid=[0-9a-f]+, tid=[0-9a-f]+/) {
            split(substr($0, RSTART, RLENGTH), ids, /pid=|, tid=/)
            process_of[ids[3]] = ids[2]
        }
        /^[0-9a-f]+: new_thread\( process=ffffffff/ { starts_own[thread] = 1 }
        match($0, /^[0-9a-f]+: new_thread\(\) = 0 \{ tid=[0-9a-f]+/) {
            split(substr($0, RSTART, RLENGTH), ids, /tid=/)
            if (starts_own[thread] && thread in process_of) process_of[ids[2]] = process_of[thread]
            delete starts_own[thread]
        }
        match($0, /name=L"[^"]*visible-[0-9a-f]+"/) {
            split(substr($0, RSTART, RLENGTH - 1), ids, /visible-/)
            if (++marks == nth) program = ids[2]
        }
        !(thread in process_of) { next }
        /^[0-9a-f]+: get_message\( / && (process_of[thread] in shown) && !(process_of[thread] in painted) {
            painted[process_of[thread]] = counted[process_of[thread]]
        }
        /^[0-9a-f]+: [a-z_]+\( / { counted[process_of[thread]]++ }
        # WS_VISIBLE and WS_CAPTION, not WS_CHILD.
        /: set_window_pos\(\) = 0 \{ new_style=[139b][0-9a-f][c-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f],/ {
            if (!(process_of[thread] in shown)) shown[process_of[thread]] = counted[process_of[thread]]
        }
        END { print shown[program] + 0, painted[program] + 0 }' "$WORK_DIR/requests"
}
read -r pastrel_requests pastrel_painted_requests < <(requests 1)
read -r bare_requests bare_painted_requests < <(requests 2)

median() { # PROGRAM_INDEX COLUMN
    awk -v program="$1" -v column="$2" '$1 == program { print $column }' "$WORK_DIR/results" | sort -g |
        awk '{ value[NR] = $1 } END { print (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}
list() { awk -v program="$1" '$1 == program { printf "%s%.0f", sep, $2; sep = " " }' "$WORK_DIR/results"; }

LC_ALL=C awk -v runs="$runs" -v pt="$(median 0 2)" -v bt="$(median 1 2)" -v pc="$(median 0 3)" -v bc="$(median 1 3)" \
    -v pp="$(median 0 4)" -v bp="$(median 1 4)" -v pq="$pastrel_requests" -v bq="$bare_requests" \
    -v ppq="$pastrel_painted_requests" -v bpq="$bare_painted_requests" -v plist="$(list 0)" -v blist="$(list 1)" 'BEGIN {
    printf "launch to window visible under Wine, median of %d alternating runs (ms):\n", runs
    printf "  pastrel      %7.1f   [%s]\n", pt, plist
    printf "  bare window  %7.1f   [%s]\n", bt, blist
    printf "  ratio pastrel / bare: %.2f\n", pt / bt
    printf "processor time to visible, median (ms):\n"
    printf "  pastrel      %7.1f\n  bare window  %7.1f\n  ratio        %7.2f\n", pc, bc, (bc > 0 ? pc / bc : 0)
    printf "launch to window painted, median (ms):\n"
    printf "  pastrel      %7.1f\n  bare window  %7.1f\n  ratio        %7.2f\n", pp, bp, pp / bp
    printf "requests to the Wine server up to visible:\n"
    printf "  pastrel      %7d\n  bare window  %7d\n  ratio        %7.2f\n", pq, bq, pq / bq
    printf "requests to the Wine server up to painted:\n"
    printf "  pastrel      %7d\n  bare window  %7d\n  ratio        %7.2f\n", ppq, bpq, ppq / bpq
}'
