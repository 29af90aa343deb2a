#!/usr/bin/env bash
# Runs a test program as an ordinary user (nobody) when the tests run as
# root, so that what must work unprivileged is tried so. Exit 77 (skipped)
# when not root or when that user cannot reach the program.
set -u
program=$1
shift
[ "$(id -u)" -eq 0 ] || { echo "not root: the run as root is the unprivileged run"; exit 77; }
if ! setpriv --reuid=65534 --regid=65534 --clear-groups -- test -x "$program"; then
  echo "user nobody cannot reach $program"
  exit 77
fi
cd /tmp && exec env HOME=/nonexistent setpriv --reuid=65534 --regid=65534 --clear-groups -- "$program" "$@"
