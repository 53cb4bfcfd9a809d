#!/usr/bin/env bash
# Opens a panel with a path field and a date field with the real knobwork,
# opens each chooser by keys and writes a picture of it, for a look by eye:
# on a private Xvfb, x-file.png (the file chooser: GTK 2's dialog where the
# machine has it, else FLTK's own) and x-calendar.png (the calendar pop-up
# over its panel); in a tmux pane of 80 × 24, terminal-browser.txt and
# terminal-calendar.txt (the screen as text). The chooser opens on a folder
# of sample files made for it; nothing is picked and the answers are thrown
# away.
#   tools/screenshot-choosers.sh [OUT_DIR [BUILD_DIR]]
# (defaults: BUILD_DIR/screenshots, build).
# Needs ImageMagick's import and convert, xdotool, xvfb and tmux.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${2:-$root/build}")
out=$(realpath -m "${1:-$build/screenshots}")

. "$root/tools/screenshot-prepare.sh"
screenshot_prepare "$root" "$build" knobwork
command -v tmux >/dev/null || { echo "tmux is missing (apt-get install tmux)" >&2; exit 1; }
mkdir -p "$out"

samples=$(mktemp -d)
trap 'rm -rf "$samples"' EXIT
mkdir -p "$samples/photos/2026 holidays" "$samples/projects" "$samples/home/.local/share"
touch "$samples/photos/notes.txt" "$samples/photos/backup-2026-12.tar.gz" \
  "$samples/photos/old backup.tgz" "$samples/photos/été à Nice.tgz"
directive="{title: Back up, width: 360, div: 100,
  file: {label: Archive, init: '$samples/photos/', filter: '*.tar.gz *.tgz'},
  date: {label: Changed since, init: 2027-01-15}}"

# X: Tab from the first field reaches its button, Space opens the chooser;
# the second field's button opens the calendar. The window is at 100, 100.
HOME=$samples/home "$root/tools/with-xvfb.sh" bash -c '
  set -euo pipefail
  knobwork=$1 out=$2 directive=$3
  shot() { "$(dirname "$0")/screenshot-window.sh" root "$1"; }
  "$knobwork" "$directive" >/dev/null & app=$!
  trap "kill $app 2>/dev/null || true" EXIT
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Back up$" | head -n1)
  xdotool mousemove 300 111 click 1 key Tab space
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "^Open$" | head -n1)
  "$(dirname "$0")/screenshot-window.sh" "$dialog" "$out/x-file.png"
  xdotool windowfocus "$dialog" key Escape
  xdotool windowfocus "$win" mousemove 300 133 click 1 key Tab space
  sleep 0.5
  "$(dirname "$0")/screenshot-window.sh" root "$out/screen.png"
  convert "$out/screen.png" -crop 400x300+90+90 +repage "$out/x-calendar.png"
  rm "$out/screen.png"
  echo "$out/x-file.png"; echo "$out/x-calendar.png"
' "$root/tools/screenshot-window.sh" "$build/shell/knobwork" "$out" "$directive"

# The terminal: the same panel, each chooser opened by keys.
printf '%s\n' "$directive" > "$samples/panel.yml"
socket=knobwork-shots-$$
tmux -L "$socket" new-session -d -x 80 -y 24 \
  "'$build/shell/knobwork' --terminal -f '$samples/panel.yml' >/dev/null; sleep 60"
capture() {
  for _ in $(seq 1 100); do
    tmux -L "$socket" capture-pane -p | grep -q "$1" && break
    sleep 0.05
  done
  tmux -L "$socket" capture-pane -p > "$2"
  echo "$2"
}
capture "DONE" /dev/null >/dev/null
tmux -L "$socket" send-keys Tab Enter
capture "2026 holidays" "$out/terminal-browser.txt"
tmux -L "$socket" send-keys Escape
capture "DONE" /dev/null >/dev/null
tmux -L "$socket" send-keys Tab Tab Enter
capture "January 2027" "$out/terminal-calendar.txt"
tmux -L "$socket" kill-server
