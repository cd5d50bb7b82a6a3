#!/usr/bin/env bash
# Makes a fresh minimal Debian root in DIR, as a new machine of RELEASE starts:
# debootstrap's minbase, with the release's main archive, its updates and its
# security updates; packages installed into it start no service.
# Usage: scripts/make-root.sh RELEASE DIR    (RELEASE: bookworm, trixie, ...)
# PASTREL_DEBIAN_MIRROR and PASTREL_DEBIAN_SECURITY_MIRROR name other mirrors.
set -euo pipefail
release="${1:?usage: $0 RELEASE DIR}"
dir="${2:?usage: $0 RELEASE DIR}"
mirror="${PASTREL_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
security_mirror="${PASTREL_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}"
[[ "$(id -u)" -eq 0 ]] || { echo "debootstrap needs root" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "debootstrap is not installed: apt-get install debootstrap" >&2; exit 1; }
[[ ! -e "$dir" ]] || { echo "$dir exists already" >&2; exit 1; }

log="$(mktemp --tmpdir "debootstrap-$release-XXXXXX.log")"
if ! debootstrap --variant=minbase "$release" "$dir" "$mirror" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    [[ ! -f "$dir/debootstrap/debootstrap.log" ]] || tail -n 30 "$dir/debootstrap/debootstrap.log" >&2
    echo "debootstrap of $release into $dir failed (whole log: $log)" >&2
    exit 1
fi
rm -f "$log"
cat >"$dir/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security_mirror $release-security main
EOF
# As in Debian's container images: a root has no init to start services with.
printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
chmod 755 "$dir/usr/sbin/policy-rc.d"
echo "$dir: Debian $release minbase, $(chroot "$dir" dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii') packages"
