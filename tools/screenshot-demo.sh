#!/usr/bin/env bash
# Takes a picture of the host layer's demo window under a private Xvfb.
# Usage: tools/screenshot-demo.sh [OUTPUT.png] [BUILD_DIR]
# Needs xvfb, x11-utils (xdpyinfo, xwininfo) and imagemagick (import and
# convert; x11-apps' xwd stands in for import); builds knobwork_host_demo in
# BUILD_DIR (default build/) first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-demo.png}")"
build="$(realpath -m "${2:-$root/build}")"

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target knobwork_host_demo -j"$(nproc)" >/dev/null

# A free display number: no socket and no lock file for it.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 800x600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
demo=
cleanup() {
    [ -n "$demo" ] && kill "$demo" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=":$display"
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

"$build/tools/host-demo/knobwork_host_demo" >/dev/null &
demo=$!
# Wait until the window is mapped and has been drawn once.
for _ in $(seq 100); do
    if xwininfo -root -tree 2>/dev/null | grep -q '"knobwork host demo"'; then
        break
    fi
    sleep 0.1
done
sleep 0.5

# The window's corner is at (100, 100): keep it with a little of the screen
# around it.
if command -v import >/dev/null 2>&1; then
    import -window root png:- | convert png:- -crop 400x420+90+90 +repage "$out"
else
    xwd -root -silent | convert xwd:- -crop 400x420+90+90 +repage "$out"
fi
echo "$out"
