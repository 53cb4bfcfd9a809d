# Sourced by the screenshot scripts.
#
# screenshot_prepare ROOT BUILD_DIR TARGET
#   checks that the tools they need are there and builds the one target
#   they show, configuring BUILD_DIR first when it has no cache yet.
screenshot_prepare() {
  local root=$1 build=$2 target=$3 tool
  for tool in import convert xdotool Xvfb; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install imagemagick xdotool xvfb)" >&2; exit 1; }
  done
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
  cmake --build "$build" --target "$target" -j"$(nproc)" >/dev/null
}

# screenshot_panel OUT_FILE PROGRAM [ARGS...]
#   with DISPLAY set: starts the program, whose one window is the panel,
#   writes a picture of that window once it has mapped and its paint has
#   settled (screenshot-window.sh), ends the program and prints OUT_FILE.
#   The program's answers are thrown away.
screenshot_panel() {
  local out=$1 app win status=0
  shift
  "$@" >/dev/null &
  app=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n1) &&
    "$(dirname "${BASH_SOURCE[0]}")/screenshot-window.sh" "$win" "$out" || status=$?
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  ((status == 0)) || return "$status"
  echo "$out"
}
