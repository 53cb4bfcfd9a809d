#!/usr/bin/env bash
# Runs a command as root: as it is when we already are root (a container or
# a fresh machine often has no sudo), through sudo otherwise. Variables
# such as DEBIAN_FRONTEND go through env, which sudo does not strip.
#   tools/as-root.sh [NAME=VALUE...] COMMAND [ARGS...]
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
  exec env "$@"
fi
exec sudo env "$@"
