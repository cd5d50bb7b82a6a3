#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, only those that are missing;
# further package names may be given.
set -euo pipefail

packages=(
    "$@"
    build-essential cmake pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    fonts-liberation2
    xvfb xclip xdotool x11-utils openbox
    dbus at-spi2-core python3-pyatspi
    desktop-file-utils appstream dpkg-dev file
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
[[ "$(id -u)" -eq 0 ]] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q "${missing[@]}"
