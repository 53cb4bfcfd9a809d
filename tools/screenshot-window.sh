#!/usr/bin/env bash
# Writes a picture of an X window once its paint has settled: two grabs in a
# row that come out the same (or, failing that, the hundredth). For the other
# screenshot scripts, run with DISPLAY set.
#   tools/screenshot-window.sh WINDOW_ID OUT_FILE
# Needs ImageMagick's import (Debian package imagemagick).
set -euo pipefail
win=$1 out=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
import -window "$win" "ppm:$tmp/a.ppm"
for _ in $(seq 1 100); do
  sleep 0.05
  import -window "$win" "ppm:$tmp/b.ppm"
  cmp -s "$tmp/a.ppm" "$tmp/b.ppm" && break
  mv "$tmp/b.ppm" "$tmp/a.ppm"
done
import -window "$win" "$out"
