#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb on a free display number,
# and stops the server afterwards. The exit status is the command's.
#   tools/with-xvfb.sh COMMAND [ARGS...]
set -euo pipefail

numfile=$(mktemp)
# -displayfd lets the server pick a free display number and tell us which.
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset 9>"$numfile" 2>/dev/null &
xvfb_pid=$!
cleanup() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -f "$numfile"
}
trap cleanup EXIT

for _ in $(seq 1 200); do
  [ -s "$numfile" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$numfile" ] || { echo "Xvfb did not report a display" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$numfile")"
"$@"
