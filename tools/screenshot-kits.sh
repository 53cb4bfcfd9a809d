#!/usr/bin/env bash
# Shows the layout window with the kits' sliders (an integer slider with a
# label, one without, a fractional one) on a private Xvfb and writes a
# screenshot of the window to a PNG, for a look by eye.
#   tools/screenshot-kits.sh [OUT.png [BUILD_DIR]]   (default: kits.png, build)
# Needs ImageMagick's import (Debian package imagemagick) and xdotool.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-kits.png}")
build=$(realpath -m "${2:-$root/build}")

. "$root/tools/screenshot-prepare.sh"
screenshot_prepare "$root" "$build" slider_showcase

exec "$root/tools/with-xvfb.sh" bash -c '
  set -euo pipefail
  "$2" >/dev/null & app=$!
  trap "kill $app 2>/dev/null || true; wait $app 2>/dev/null || true" EXIT
  # Waits for the window to map, then for its paint to settle.
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Sliders$" | head -n1)
  "$1" "$win" "$3"
  echo "$3"
' showcase "$root/tools/screenshot-window.sh" "$build/tests/kits/slider/slider_showcase" "$out"
