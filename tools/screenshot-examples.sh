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

for tool in import xdotool Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install imagemagick xdotool xvfb)" >&2; exit 1; }
done

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target knobwork -j"$(nproc)" >/dev/null
mkdir -p "$out"

exec "$root/tools/with-xvfb.sh" bash -c '
  set -euo pipefail
  knobwork=$1 out=$2
  shift 2
  tmp=$(mktemp -d)
  app=
  trap "[ -n \"\$app\" ] && kill \$app 2>/dev/null; wait 2>/dev/null; rm -rf $tmp" EXIT
  for example in "$@"; do
    name=$(basename "$example" .yml)
    "$knobwork" -f "$example" >/dev/null & app=$!
    # The panel is the one window of the program; wait for it to map, then
    # for its paint to settle: two grabs in a row that come out the same.
    win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n1)
    import -window "$win" "ppm:$tmp/a.ppm"
    for _ in $(seq 1 100); do
      sleep 0.05
      import -window "$win" "ppm:$tmp/b.ppm"
      cmp -s "$tmp/a.ppm" "$tmp/b.ppm" && break
      mv "$tmp/b.ppm" "$tmp/a.ppm"
    done
    import -window "$win" "$out/$name.png"
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
    echo "$out/$name.png"
  done
' screenshots "$build/shell/knobwork" "$out" "$root"/examples/*.yml
