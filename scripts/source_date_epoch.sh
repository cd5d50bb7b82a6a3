# Sourced by the build scripts: the packages' times are SOURCE_DATE_EPOCH, the
# last commit's time unless it is set, so one commit gives the same packages
# whenever it is built.
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
    SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)" ||
        { echo "not a git checkout: set SOURCE_DATE_EPOCH to the release's time" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
