#!/usr/bin/env bash
# Runs a command on a private X server of its own.
source "$(dirname "$0")/lib.sh"
start_x
"$@"
