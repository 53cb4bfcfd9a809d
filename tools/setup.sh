#!/usr/bin/env bash
# Installs the Debian packages knobwork needs to build and test, fetches the
# YAML test suite (tools/yaml-suite.sh), then configures and builds it.
#   tools/setup.sh [BUILD_DIR [CMAKE_ARGS...]]     (default BUILD_DIR: build)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libfltk1.3-dev libyaml-dev libgtest-dev
  libx11-dev libxtst-dev libxdamage-dev libxft-dev
  libpango1.0-dev libharfbuzz-dev libfribidi-dev
  libncurses-dev ncurses-base tmux
  xvfb xauth xdotool x11-utils x11-xserver-utils
  # The UI font, which also has Arabic and Hebrew, and a font with Chinese,
  # Japanese and Korean glyphs, for the texts of other scripts.
  fonts-dejavu-core fonts-noto-cjk
  groff man-db dpkg-dev file
  # The locales' sources, from which a test makes a Latin-1 locale.
  locales
  openbox wmctrl strace imagemagick
  # The benchmark's compositor and the terminal forms it compares with.
  xcompmgr dialog whiptail
  # GTK 2, whose file dialog the path fields' chooser shows on X (FLTK 1.3
  # cannot show GTK 3's); loaded only when a chooser opens.
  libgtk2.0-0
  clang libclang-rt-14-dev clang-format-14
  python3 nodejs
  # The README's recipe for answers in JSON reads them with jq.
  jq
  # The accessibility bridge's headers (the libraries are loaded when an
  # accessibility bus runs), and for its test the session and
  # accessibility buses and an assistive tool's library for Python.
  libatk1.0-dev libatk-bridge2.0-dev libdbus-1-dev
  dbus dbus-daemon at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The YAML test suite comes from npm; a Node.js that ships npm itself (as
# NodeSource's does) needs no Debian npm, which would clash with it.
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  tools/as-root.sh apt-get update
  tools/as-root.sh DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

# The YAML test suite lives outside the repository; its test fails without it.
suite=$(tools/yaml-suite.sh)

build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKNOBWORK_YAML_SUITE="$suite" "$@"
cmake --build "$build_dir" -j"$(nproc)"
