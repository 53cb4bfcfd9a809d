#!/usr/bin/env bash
# Opens each example panel of examples/ with the real knobwork on a private
# Xvfb and writes a picture of its window, for a look by eye:
# OUT_DIR/<example>.png, one per examples/<example>.yml. The panels are
# shown as they start; nothing is typed or pressed, and their answers are
# thrown away. With DPI the server's Xft.dpi resource is set to it first, as
# a desktop on a high-density screen sets it.
#   tools/screenshot-examples.sh [OUT_DIR [BUILD_DIR [DPI]]]
# (defaults: BUILD_DIR/screenshots, build, no resource): the pictures are
# for looking at, not for the repository.
# Needs ImageMagick's import (Debian package imagemagick), xdotool, xvfb and,
# for DPI, xrdb (x11-xserver-utils).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${2:-$root/build}")
out=$(realpath -m "${1:-$build/screenshots}")
dpi=${3:-}

. "$root/tools/screenshot-prepare.sh"
screenshot_prepare "$root" "$build" knobwork
mkdir -p "$out"

exec "$root/tools/with-xvfb.sh" bash -c '
  set -euo pipefail
  . "$1"
  knobwork=$2 out=$3 dpi=$4
  shift 4
  [ -z "$dpi" ] || echo "Xft.dpi: $dpi" | xrdb -merge
  for example in "$@"; do
    screenshot_panel "$out/$(basename "$example" .yml).png" "$knobwork" -f "$example"
  done
' screenshots "$root/tools/screenshot-prepare.sh" "$build/shell/knobwork" "$out" "$dpi" \
  "$root"/examples/*.yml
