#!/usr/bin/env bash
# Start-up and scale benchmark of knobwork against yad, zenity, a bare FLTK
# program and a raw Xlib program (on a bare X server, under openbox, and
# under openbox with xcompmgr), and in a terminal against dialog and
# whiptail. Prints a Markdown report on standard
# output; progress goes to standard error.
#
#   bench/run.sh [--quick] [--runs N] [--knobwork PATH] [--variant LABEL=PATH]... [--shots DIR] [--phases]
#                [--no-install] [--no-pin] [--display N]
#
# It installs the Debian packages it needs when they are missing, builds its
# own helpers with gcc/g++ (they are not part of the CMake build), builds
# knobwork in build/ when no binary is there, starts a private Xvfb
# (-noreset, no TCP; the window manager comes and goes with each start-up
# table) and runs everything under a UTF-8
# locale. It fails only when it cannot run at all; a program that cannot be
# measured is reported as such in the table.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

install=1
pin=1
display=
knobwork=$repo/build/shell/knobwork
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --no-install) install=0 ;;
    --no-pin) pin=0 ;;
    --display) display=${args[i + 1]:-} ;;
    --knobwork) knobwork=${args[i + 1]:-} ;;
  esac
done

say() { echo "bench: $*" >&2; }

# Build tools, the X server and its helpers, the programs compared, a font.
packages=(
  build-essential cmake pkg-config
  libfltk1.3-dev libyaml-dev libx11-dev libxtst-dev libxdamage-dev
  xvfb xauth x11-utils imagemagick fonts-dejavu-core locales ncurses-base
  yad zenity
  # The desktops the start-up is measured on, and the terminal's forms.
  openbox xcompmgr dialog whiptail
)
if ((install)); then
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    say "installing ${missing[*]}"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update >&2
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}" >&2
  fi
fi

source bench/xvfb.sh
make_work knobwork-bench

say "building the helpers in $work"
gcc -O2 -Wall -Wextra -o "$work/probe" bench/probe.c -lX11 -lXtst -lXdamage
gcc -O2 -Wall -Wextra -o "$work/ttyprobe" bench/ttyprobe.c -lutil
gcc -O2 -Wall -Wextra -o "$work/raw-xlib" bench/raw-xlib.c -lX11
g++ -O2 -Wall -Wextra -std=c++17 -o "$work/bare-fltk" bench/bare-fltk.cpp -lfltk -lX11
gcc -O2 -Wall -Wextra -o "$work/yaml-floor" bench/yaml-floor.c -lyaml
gcc -O2 -Wall -Wextra -shared -fPIC -o "$work/phases.so" bench/phases.c -ldl $(pkg-config --cflags fontconfig)

# knobwork itself: the given binary, or the usual build, built when missing.
if [ ! -x "$knobwork" ] && [ "$knobwork" = "$repo/build/shell/knobwork" ]; then
  say "no knobwork binary: building it in build/"
  { cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build build -j"$(nproc)" --target knobwork; } >&2 ||
    say "knobwork did not build: it will be reported as not measured"
fi

# The user's usual UTF-8 locale, never C: what a real desktop session has.
locale=
case "${LC_ALL:-${LANG:-}}" in
  *.UTF-8 | *.utf8) locale=${LC_ALL:-$LANG} ;;
esac
if [ -z "$locale" ]; then
  if locale -a 2>/dev/null | grep -qix 'en_US.utf8'; then locale=en_US.UTF-8; else locale=C.UTF-8; fi
fi
unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE
export LANG=$locale

# The X server gets a CPU of its own (the last one this script may use), as
# the probe does (measure.py); the programs measured run on the others. A
# server or a probe that waits for the CPU behind the program it watches
# would make that program's pixels look late. Only with four CPUs or more.
server=()
pin_args=()
cpus=($(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0)))'))
if ((pin && ${#cpus[@]} >= 4)); then
  server=(taskset -c "${cpus[-1]}")
  pin_args=(--server-cpu "${cpus[-1]}")
fi

# On the given display number, or on a free one that the server picks itself.
start_xvfb "$display" "${server[@]}"
say "Xvfb on $DISPLAY, LANG=$LANG"

python3 bench/measure.py --work "$work" --knobwork "$knobwork" "${pin_args[@]}" "$@"
