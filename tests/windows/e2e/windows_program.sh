#!/usr/bin/env bash
# Runs a Windows program that needs windows of its own, such as a test of the
# window's code, under Wine on a private X server with a fresh prefix.
# Usage: tests/windows/e2e/windows_program.sh PROGRAM.exe [ARGUMENT...]
source "$(dirname "$0")/lib.sh"
start_wine
without_aslr wine "$@"
