#!/usr/bin/env bash
# What a blind user hears: Orca speaks the program, under openbox as on a desktop,
# through speech-dispatcher and eSpeak NG into no sound device, and the keys of a
# whole run and of the missing-file box are checked against what it says
# (orca_check.py). In a process
# namespace of its own, since Orca's launcher will not start where it sees another
# Orca of the same user, and on a D-Bus session and settings of its own.
for program in orca speech-dispatcher xdotool; do
    command -v "$program" >/dev/null || { echo "SKIP: no $program"; exit 77; }
done
espeak_module=/usr/lib/speech-dispatcher-modules/sd_espeak-ng
[[ -x "$espeak_module" ]] || { echo "SKIP: no speech-dispatcher-espeak-ng"; exit 77; }

if [[ -z "${PASTREL_ORCA_NAMESPACE:-}" ]]; then
    export PASTREL_ORCA_NAMESPACE=1
    namespace=(unshare --pid --fork --mount-proc)
    ((EUID == 0)) || namespace=(unshare --user --map-root-user --pid --fork --mount-proc)
    "${namespace[@]}" true 2>/dev/null || { echo "SKIP: no process namespace can be made here"; exit 77; }
    # Filtered outside the namespace, which ends every process in it when it ends.
    exec "${namespace[@]}" bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" || -z "${PASTREL_PRIVATE_BUS:-}" ]]; then
    PASTREL_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

export HOME="$WORK_DIR/home" XDG_CONFIG_HOME="$WORK_DIR/home/.config" XDG_DATA_HOME="$WORK_DIR/home/.local/share"
export XDG_CACHE_HOME="$WORK_DIR/home/.cache" GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
start_x with-wm
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
E2E_PIDS+=($!)

# eSpeak NG plays through libao's null device: with no sound server, opening
# one hangs the speech module and, waiting on it, Orca.
printf 'default_driver=null\n' >"$HOME/.libao"
speechd="$WORK_DIR/speech-dispatcher"
mkdir -p "$speechd/modules"
: >"$speechd/modules/espeak-ng.conf"
cat >"$speechd/speechd.conf" <<EOF
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
speech-dispatcher --run-single --timeout 0 --config-dir "$speechd" --socket-path "$speechd/socket" \
    --log-dir "$speechd" >"$speechd/output" 2>&1 &
E2E_PIDS+=($!)
export SPEECHD_ADDRESS="unix_socket:$speechd/socket"
for _ in $(seq 200); do
    [[ -S "$speechd/socket" ]] && break
    sleep 0.05
done
[[ -S "$speechd/socket" ]] || fail "speech-dispatcher did not start: $(tail -5 "$speechd/output")"

write_forty_addresses "$(address_file)" "$WORK_DIR/expected"
mkdir -p "$WORK_DIR/empty"
/usr/bin/python3 "$(dirname "$0")/orca_check.py" "$PASTREL" "$WORK_DIR/run" "$WORK_DIR/empty" 40 "$WORK_DIR" ||
    fail "Orca did not say what a user must hear"
echo "Orca case passed"
