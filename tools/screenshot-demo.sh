#!/usr/bin/env bash
# Takes a picture of the host layer's demo window under a private Xvfb.
# Usage: tools/screenshot-demo.sh [OUTPUT.png] [BUILD_DIR]
# Needs xvfb, xdotool and imagemagick (import and convert); builds
# knobwork_host_demo in BUILD_DIR (default build/) first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-demo.png}")"
build="$(realpath -m "${2:-$root/build}")"

. "$root/tools/screenshot-prepare.sh"
screenshot_prepare "$root" "$build" knobwork_host_demo

exec "$root/tools/with-xvfb.sh" bash -c '
  set -euo pipefail
  "$2" >/dev/null & app=$!
  tmp=$(mktemp -d)
  trap "kill $app 2>/dev/null || true; wait $app 2>/dev/null || true; rm -rf $tmp" EXIT
  # Waits for the window to map, then for the screen'"'"'s paint to settle.
  timeout 20 xdotool search --sync --onlyvisible --name "^knobwork host demo$" >/dev/null
  "$1" root "$tmp/screen.png"
  # The window'"'"'s corner is at (100, 100): keep it with a little of the
  # screen around it.
  convert "$tmp/screen.png" -crop 400x420+90+90 +repage "$3"
  echo "$3"
' demo "$root/tools/screenshot-window.sh" "$build/tools/host-demo/knobwork_host_demo" "$out"
