#!/usr/bin/env bash
# Opens each example panel of examples/ with the real knobwork on a private
# Xvfb and writes a picture of its window, for a look by eye:
# OUT_DIR/<example>.png, one per examples/<example>.yml. The panels are
# shown as they start; nothing is typed or pressed, and their answers are
# thrown away.
#   tools/screenshot-examples.sh [OUT_DIR [BUILD_DIR]]
# (defaults: BUILD_DIR/screenshots, build): the pictures are for looking
# at, not for the repository.
# Needs ImageMagick's import (Debian package imagemagick), xdotool and xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${2:-$root/build}")
out=$(realpath -m "${1:-$build/screenshots}")

. "$root/tools/screenshot-prepare.sh"
screenshot_prepare "$root" "$build" knobwork
mkdir -p "$out"

exec "$root/tools/with-xvfb.sh" bash -c '
  set -euo pipefail
  . "$1"
  knobwork=$2 out=$3
  shift 3
  for example in "$@"; do
    screenshot_panel "$out/$(basename "$example" .yml).png" "$knobwork" -f "$example"
  done
' screenshots "$root/tools/screenshot-prepare.sh" "$build/shell/knobwork" "$out" "$root"/examples/*.yml
