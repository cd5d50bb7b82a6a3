#!/usr/bin/env bash
# Installs, on Debian 12 or 13, the packages that are missing for what is asked:
#   scripts/setup.sh [PACKAGE...]            building and running Pastrel
#   scripts/setup.sh --windows [PACKAGE...]  cross-building the Windows program
#   scripts/setup.sh --tests [PACKAGE...]    everything scripts/test.sh runs
# Further package names may be given. Only the tests' profile changes the
# system's configuration: it makes the ru_RU.UTF-8 locale, which the Windows
# tests run in.
set -euo pipefail

profile=run
case "${1:-}" in
    --tests) profile=tests; shift ;;
    --windows) profile=windows; shift ;;
    -*) echo "usage: $0 [--tests | --windows] [PACKAGE...]" >&2; exit 2 ;;
esac

[[ -r /etc/os-release ]] && source /etc/os-release
case "${ID:-}:${VERSION_ID:-}" in
    debian:12) release=12 ;;
    debian:13) release=13 ;;
    *)
        echo "scripts/setup.sh knows Debian 12 and Debian 13, not ${PRETTY_NAME:-this system}:" >&2
        echo "install by hand, under this system's names, the packages it lists for them." >&2
        exit 1 ;;
esac

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# The sanitizers' and the fuzzer's runtime is the one of the clang that is
# installed; otherwise the release's clang is installed with its own.
clang_version() {
    local depends
    if installed clang; then
        depends="$(dpkg-query -W -f='${Depends}' clang)"
        [[ "$depends" =~ clang-([0-9]+) ]] && { echo "${BASH_REMATCH[1]}"; return; }
    fi
    case "$release" in 12) echo 14 ;; 13) echo 19 ;; esac
}

# Building the program and running it, for X11: on Wayland it runs through
# Xwayland. Installed without the packages these recommend, so Qt's X11
# platform is named for itself.
run_packages=(build-essential cmake pkg-config qt6-base-dev libgl-dev libxcb1-dev qt6-qpa-plugins)
# The face that stands in for "MS Sans Serif"; Debian 13 keeps the old name as
# an empty package that brings it.
case "$release" in 12) run_packages+=(fonts-liberation2) ;; 13) run_packages+=(fonts-liberation) ;; esac
# The packages' times come from git; python3 packs the zip again in a fixed order.
windows_packages=(cmake make git python3 g++-mingw-w64-x86-64-posix mingw-w64-tools libgtest-dev)
test_packages=(
    "${run_packages[@]}" "${windows_packages[@]}"
    qt6-base-private-dev libwayland-dev qt6-wayland file libx11-dev valgrind libgtest-dev libbenchmark-dev
    clang "libclang-rt-$(clang_version)-dev"
    xvfb xclip xdotool x11-utils openbox icewm
    dbus dbus-x11 at-spi2-core python3-pyatspi orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
    desktop-file-utils appstream dpkg-dev lintian devscripts
    wine wine64 fonts-wine locales
    sway wtype wl-clipboard jq
    procps python3 python3-gi gir1.2-gtk-3.0
    xfwm4 kwin-x11 qt6-gtk-platformtheme copyq xfce4-clipman trayer
)
# Parcellite is not packaged after Debian 12; its test skips there.
[[ "$release" != 12 ]] || test_packages+=(parcellite)
# The desktops' compositors of the Wayland tests, without the desktops they recommend.
compositor_packages=(mutter gnome-shell kwin-wayland plasma-wayland-protocols libglib2.0-bin)

case "$profile" in
    run) with_recommends=(); without_recommends=("${run_packages[@]}" "$@") ;;
    windows) with_recommends=(); without_recommends=("${windows_packages[@]}" "$@") ;;
    tests) with_recommends=("${test_packages[@]}" "$@"); without_recommends=("${compositor_packages[@]}") ;;
esac

missing_of() {
    local package
    for package in "$@"; do
        installed "$package" || echo "$package"
    done
}
mapfile -t missing < <(missing_of "${with_recommends[@]}")
mapfile -t missing_without_recommends < <(missing_of "${without_recommends[@]}")
as_root=()
[[ "$(id -u)" -eq 0 ]] || as_root=(sudo)
install() {
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q "$@"
}
if [[ ${#missing[@]} -gt 0 || ${#missing_without_recommends[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]} ${missing_without_recommends[*]}"
    "${as_root[@]}" apt-get update -q
fi
[[ ${#missing[@]} -eq 0 ]] || install "${missing[@]}"
[[ ${#missing_without_recommends[@]} -eq 0 ]] || install --no-install-recommends "${missing_without_recommends[@]}"

# Wine takes its ANSI code page from the locale: without ru_RU.UTF-8 it is 1252
# and "MS Sans Serif" draws no Cyrillic.
if [[ "$profile" == tests ]] && ! locale -a | grep -qix 'ru_RU\.utf-\?8'; then
    "${as_root[@]}" sed -i 's/^# *\(ru_RU\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    "${as_root[@]}" locale-gen
fi
