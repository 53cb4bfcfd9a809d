# Sourced by the screenshot scripts: checks that the tools they need are
# there and builds the one target they show, configuring BUILD_DIR first
# when it has no cache yet.
#   screenshot_prepare ROOT BUILD_DIR TARGET
screenshot_prepare() {
  local root=$1 build=$2 target=$3 tool
  for tool in import convert xdotool Xvfb; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install imagemagick xdotool xvfb)" >&2; exit 1; }
  done
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
  cmake --build "$build" --target "$target" -j"$(nproc)" >/dev/null
}
