#!/usr/bin/env bash
# Installs with DESTDIR and validates what a desktop needs; builds the .deb,
# checks that dpkg-shlibdeps filled in its dependencies, that lintian finds no
# error or warning in it and that its program is hardened, and starts the
# packaged program on a private X server.
# Usage: tests/packaging.sh BUILD_DIR
source "$(dirname "$0")/e2e/lib.sh"
build="${1:?usage: $0 BUILD_DIR}"

stage="$WORK_DIR/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for file in bin/pastrel lib/pastrel/modules/pastrel-wayland.so share/applications/org.pastrel.Pastrel.desktop \
    share/metainfo/org.pastrel.Pastrel.metainfo.xml \
    share/icons/hicolor/16x16/apps/org.pastrel.Pastrel.png \
    share/icons/hicolor/32x32/apps/org.pastrel.Pastrel.png \
    share/icons/hicolor/scalable/apps/org.pastrel.Pastrel.svg \
    share/doc/pastrel/copyright share/doc/pastrel/changelog.gz share/man/man1/pastrel.1.gz; do
    [[ -f "$stage/usr/$file" ]] || fail "cmake --install did not install $file"
done
desktop-file-validate "$stage/usr/share/applications/org.pastrel.Pastrel.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$stage/usr/share/metainfo/org.pastrel.Pastrel.metainfo.xml" >/dev/null ||
    fail "AppStream metadata"
grep -q '<project_license>MIT</project_license>' "$stage/usr/share/metainfo/org.pastrel.Pastrel.metainfo.xml" ||
    fail "the metadata names no project licence"
grep -qx 'License: MIT' "$stage/usr/share/doc/pastrel/copyright" || fail "the copyright file names no licence"
grep -q 'Permission is hereby granted' "$stage/usr/share/doc/pastrel/copyright" || fail "the copyright file lacks the licence text"

packages="$WORK_DIR/packages"
cpack -G DEB -B "$packages" --config "$build/CPackConfig.cmake" >/dev/null
deb="$(ls "$packages"/pastrel_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for package in libqt6widgets6 libqt6gui6 libc6 fonts-liberation2; do
    [[ "$depends" == *"$package"* ]] || fail "the package does not depend on $package"
done

lintian --fail-on error,warning "$deb" >"$WORK_DIR/lintian.log" 2>&1 || {
    cat "$WORK_DIR/lintian.log" >&2
    fail "lintian finds errors or warnings in the package"
}
echo "lintian: no error, no warning"

dpkg-deb -x "$deb" "$WORK_DIR/unpacked"
PASTREL="$WORK_DIR/unpacked/usr/bin/pastrel"
# What the program and the module must have, each read from hardening-check's
# verdict on it: the tool's exit status counts every line its release has, and
# the lines change (Debian 13's adds Branch Protection, an arm64 feature). The
# module is not asked to be PIE: a shared library is position-independent by
# nature, which hardening-check reports as ignored. Two features are asked of
# neither: the C library's start files carry no control-flow marking on Debian
# 12 or 13, so the linker marks no program built there; and fortification finds
# no call in the program whose buffer size the compiler knows, which
# hardening-check counts as unprotected. That the program's own code has the
# control-flow landing pads is checked on main instead, which the C library
# calls through a pointer.
# Usage: expect_hardened FILE FEATURE...
expect_hardened() {
    local file="$1" report feature verdict
    shift
    report="$(hardening-check "$file")" || true
    for feature in "$@"; do
        verdict="$(sed -n "s/^ $feature: //p" <<<"$report")"
        [[ "$verdict" == yes ]] || fail "$file is not hardened: $feature: ${verdict:-not reported by hardening-check}"
    done
}
hardening=("Stack protected" "Read-only relocations" "Immediate binding")
expect_hardened "$PASTREL" "Position Independent Executable" "${hardening[@]}"
expect_hardened "$WORK_DIR/unpacked/usr/lib/pastrel/modules/pastrel-wayland.so" "${hardening[@]}"
entry="$(readelf -h "$PASTREL" | awk '/Entry point/ { print $4 }')"
main="$(objdump -d --no-show-raw-insn --start-address="$entry" --stop-address=$((entry + 64)) "$PASTREL" |
    sed -n 's/.*lea .*(%rip),%rdi *# \([0-9a-f]*\).*/0x\1/p' | head -n 1)"
objdump -d --start-address="$main" --stop-address=$((main + 4)) "$PASTREL" | grep -q endbr64 ||
    fail "main does not begin with a control-flow landing pad (endbr64)"
start_x
start_accessibility
start_pastrel
wait_window Error >/dev/null
xdotool key Return
expect_exit_0

echo "Open With offers the program for text and CSV files; the package sets no default"
usr="$WORK_DIR/unpacked/usr"
entry="$usr/share/applications/org.pastrel.Pastrel.desktop"
home="$WORK_DIR/home"
mkdir -p "$home"
# The media types' index that desktop-file-utils' trigger makes when the package is installed.
update-desktop-database "$usr/share/applications"
# Only the package's entries, as GLib (and so GNOME's and Xfce's file managers) finds them.
desktop=(env HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" XDG_DATA_DIRS="$usr/share"
    XDG_CONFIG_DIRS="$WORK_DIR/no-config" PATH="$usr/bin:$PATH")
"${desktop[@]}" /usr/bin/python3 - <<'CHECK' || fail "Open With does not offer the program"
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
for media_type in ("text/plain", "text/csv"):
    offered = [app.get_id() for app in Gio.AppInfo.get_all_for_type(media_type)]
    if "org.pastrel.Pastrel.desktop" not in offered:
        raise SystemExit(f"{media_type}: {offered}")
CHECK
! dpkg-deb -c "$deb" | grep -E 'mimeapps\.list|defaults\.list' || fail "the package sets default programs"

echo "the desktop entry, launched with a list from the home folder, opens that list"
list="$WORK_DIR/Списки рассылки/клиенты 2026.txt"
mkdir -p "$(dirname "$list")"
printf 'a@example.org\r\nb@example.org\r\n' >"$list"
(cd "$home" && "${desktop[@]}" "${ACCESSIBILITY_ENVIRONMENT[@]}" gio launch "$entry" "$list") >"$WORK_DIR/gio.log" 2>&1 || fail "gio launch: $(cat "$WORK_DIR/gio.log")"
window="$(wait_window Pastrel)"
PASTREL_PID="$(xdotool getwindowpid "$window")"
E2E_PIDS+=("$PASTREL_PID")
# GLib 2.84 runs the program by its full path, 2.74 by its name.
mapfile -d '' -t ran <"/proc/$PASTREL_PID/cmdline"
[[ ${#ran[@]} -eq 2 && "$(basename "${ran[0]}")" == pastrel && "${ran[1]}" == "$list" ]] || fail "the entry ran ${ran[*]}"
[[ "$(readlink "/proc/$PASTREL_PID/cwd")" == "$home" ]] || fail "the entry ran in $(readlink "/proc/$PASTREL_PID/cwd")"
# The home folder holds no E-mails.txt: the list's count, and no box.
wait_counter "всего в файле:" 2
[[ -z "$(windows_titled Error)" ]] || fail "an error box came up"
kill -0 "$PASTREL_PID" || fail "the program ended"
echo "packaging checks passed"
