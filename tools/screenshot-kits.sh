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

for tool in import xdotool Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install imagemagick xdotool xvfb)" >&2; exit 1; }
done

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target slider_showcase -j"$(nproc)" >/dev/null

exec "$root/tools/with-xvfb.sh" bash -c '
  set -euo pipefail
  "$1" >/dev/null & app=$!
  trap "kill $app 2>/dev/null || true; wait $app 2>/dev/null || true" EXIT
  # Waits for the window to map, then for its paint to settle: two grabs in
  # a row that come out the same.
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Sliders$" | head -n1)
  tmp=$(mktemp -d)
  trap "kill $app 2>/dev/null || true; wait $app 2>/dev/null || true; rm -rf $tmp" EXIT
  import -window "$win" "ppm:$tmp/a.ppm"
  for _ in $(seq 1 100); do
    sleep 0.05
    import -window "$win" "ppm:$tmp/b.ppm"
    cmp -s "$tmp/a.ppm" "$tmp/b.ppm" && break
    mv "$tmp/b.ppm" "$tmp/a.ppm"
  done
  import -window "$win" "$2"
  echo "$2"
' showcase "$build/tests/kits/slider/slider_showcase" "$out"
