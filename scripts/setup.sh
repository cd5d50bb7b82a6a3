#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those that are missing;
# further package names may be given.
set -euo pipefail

packages=(
    "$@"
    build-essential cmake pkg-config
    qt6-base-dev libgl-dev libx11-dev libxcb1-dev valgrind
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    fonts-liberation2
    xvfb xclip xdotool x11-utils openbox
    dbus at-spi2-core python3-pyatspi
    desktop-file-utils appstream dpkg-dev file lintian devscripts
    g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 fonts-wine locales
    qt6-wayland qt6-base-private-dev libwayland-dev sway wtype wl-clipboard jq
    procps python3
    python3-gi gir1.2-gtk-3.0
    xfwm4 kwin-x11 icewm qt6-gtk-platformtheme copyq parcellite xfce4-clipman trayer
)

# The desktop compositors of the Wayland tests, without the desktops they recommend.
compositor_packages=(mutter kwin-wayland plasma-wayland-protocols libglib2.0-bin)

missing_of() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
    done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_compositors < <(missing_of "${compositor_packages[@]}")
as_root=()
[[ "$(id -u)" -eq 0 ]] || as_root=(sudo)
if [[ ${#missing[@]} -gt 0 || ${#missing_compositors[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]} ${missing_compositors[*]}"
    "${as_root[@]}" apt-get update -q
fi
if [[ ${#missing[@]} -gt 0 ]]; then
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q "${missing[@]}"
fi
if [[ ${#missing_compositors[@]} -gt 0 ]]; then
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends \
        "${missing_compositors[@]}"
fi

# Wine takes its ANSI code page from the locale: without ru_RU.UTF-8 it is 1252
# and "MS Sans Serif" draws no Cyrillic.
if ! locale -a | grep -qix 'ru_RU\.utf-\?8'; then
    "${as_root[@]}" sed -i 's/^# *\(ru_RU\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    "${as_root[@]}" locale-gen
fi
