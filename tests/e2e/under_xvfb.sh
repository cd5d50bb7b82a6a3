#!/usr/bin/env bash
# Runs a command on a private X server of its own; with "with-wm" first, under
# openbox there.
source "$(dirname "$0")/lib.sh"
if [[ "$1" == with-wm ]]; then
    shift
    start_x with-wm
else
    start_x
fi
"$@"
