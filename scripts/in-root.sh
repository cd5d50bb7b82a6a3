#!/usr/bin/env bash
# Runs COMMAND as root inside the Debian root DIR (see scripts/make-root.sh),
# as on a machine of its own: its own /proc and /dev/shm, the host's
# devices, and a clean environment. The mounts live in a mount namespace of
# this run alone and every process it leaves goes with it, so nothing stays
# mounted or running in DIR afterwards.
# With --isolated the run also gets a network of its own, its loopback alone:
# a root shares the host's abstract X sockets otherwise, and Debian 13's
# Xvfb -displayfd ignores lock files, so its displays would meet the host's.
# Usage: scripts/in-root.sh [--isolated] DIR COMMAND [ARG...]
set -euo pipefail
network=()
[[ "${1:-}" != --isolated ]] || { network=(--net); shift; }
isolated="${network[*]}"
dir="${1:?usage: $0 [--isolated] DIR COMMAND [ARG...]}"
shift
[[ $# -gt 0 ]] || { echo "usage: $0 [--isolated] DIR COMMAND [ARG...]" >&2; exit 2; }
[[ -x "$dir/usr/bin/env" ]] || { echo "$dir holds no Debian root" >&2; exit 1; }

# The variables that a login as root there would have (a UTF-8 locale, which
# every Debian system has), and the few that say how the run goes.
environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM="${TERM:-dumb}" LANG=C.UTF-8)
for variable in CI PASTREL_FUZZ_SECONDS SOURCE_DATE_EPOCH; do
    [[ -z "${!variable:-}" ]] || environment+=("$variable=${!variable}")
done

# The shell stays as the first process there, to reap what its children leave.
exec unshare --mount --pid --fork --kill-child "${network[@]}" -- bash -c '
    set -e
    isolated="$1" dir="$2"
    shift 2
    # A root that is a mount point of its own, as on a machine: unshare(1) and
    # other tools that make a mount namespace change the propagation of "/".
    mount --bind "$dir" "$dir"
    mount -t proc proc "$dir/proc"
    mount --rbind /sys "$dir/sys"
    mount --rbind /dev "$dir/dev"
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$dir/dev/shm"
    [[ -z "$isolated" ]] || ip link set lo up
    status=0
    chroot "$dir" /usr/bin/env -i "$@" || status=$?
    exit "$status"
' in-root "$isolated" "$dir" "${environment[@]}" "$@"
