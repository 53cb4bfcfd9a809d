#!/usr/bin/env bash
# Pictures of a panel taller than the screen, under a window manager: a
# private Xvfb of 1024x768 (2048x1536 with Xft.dpi 192 for DPI 192) runs
# openbox, knobwork opens a panel of 60 controls, and the whole screen is
# taken once it has settled, frame and all: OUT_DIR/tall.png, then
# OUT_DIR/tall-end.png after Tab has gone round to the last field.
#   tools/screenshot-tall.sh [OUT_DIR [BUILD_DIR [DPI]]]
# (defaults: BUILD_DIR/screenshots, build, 96). Needs openbox, xvfb,
# xdotool and ImageMagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${2:-$root/build}")
out=$(realpath -m "${1:-$build/screenshots}")
dpi=${3:-96}
command -v openbox >/dev/null || { echo "openbox is missing (apt-get install openbox)" >&2; exit 1; }

. "$root/tools/screenshot-prepare.sh"
screenshot_prepare "$root" "$build" knobwork
mkdir -p "$out"
size=1024x768
[ "$dpi" != 192 ] || size=2048x1536

directive=$(mktemp)
trap 'rm -f "$directive"' EXIT
{
  echo "title: Sixty"
  for i in $(seq 0 59); do
    case $((i % 3)) in
      0) echo "slider: {label: Level $i, init: $i}" ;;
      1) echo "checkbox: Box $i" ;;
      2) echo "textcontrol: {label: Field $i, init: v$i}" ;;
    esac
  done
} >"$directive"

numfile=$(mktemp)
Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp -noreset 9>"$numfile" 2>/dev/null &
xvfb=$!
cleanup() {
  kill "${wm:-}" "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -f "$numfile" "$directive"
}
trap cleanup EXIT
for _ in $(seq 1 200); do [ -s "$numfile" ] && break; sleep 0.05; done
export DISPLAY=":$(tr -d '[:space:]' <"$numfile")"
[ "$dpi" = 96 ] || echo "Xft.dpi: $dpi" | xrdb -load -
openbox --sm-disable 2>/dev/null &
wm=$!
# The manager runs once it has said so on the root window.
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

"$build/shell/knobwork" -f "$directive" >/dev/null &
app=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n1)
"$root/tools/screenshot-window.sh" root "$out/tall.png" >/dev/null
echo "$out/tall.png"
xdotool windowfocus --sync "$win"
xdotool key shift+Tab shift+Tab shift+Tab
"$root/tools/screenshot-window.sh" root "$out/tall-end.png" >/dev/null
echo "$out/tall-end.png"
kill "$app" 2>/dev/null || true
