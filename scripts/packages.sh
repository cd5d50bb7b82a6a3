# Sourced by the build scripts once root is set. One commit gives the same
# packages whoever builds it and whenever: their times are SOURCE_DATE_EPOCH,
# the last commit's time unless it is set.
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
    SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)" ||
        { echo "not a git checkout: set SOURCE_DATE_EPOCH to the release's time" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH

# Makes the packages of BUILD_DIR, with SHA256SUMS beside them. A zip stores
# local times, taken here in UTC; CPack gives the folders it packs and the
# .deb's members the modes of the files it writes, here under the usual umask.
make_packages() { # BUILD_DIR
    (cd "$1" && umask 022 && TZ=UTC cpack >/dev/null)
    echo "$1: $(cat "$1/SHA256SUMS")"
}
