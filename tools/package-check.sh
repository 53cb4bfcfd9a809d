#!/usr/bin/env bash
# Installs the Debian package the way the README's Install section says, by
# running that section's command as it is written there, then checks the
# installed program: the files it brings, its dependencies, its usage
# text, and one example panel answered on a private X server with real
# input. The package is removed again at the end.
#   tools/package-check.sh [--no-panel] [--keep]
#     --no-panel  stop after the usage check (no X server needed)
#     --keep      leave the package installed
# (--answer-panel is the script's own step run under tools/with-xvfb.sh.)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
self="$repo/tools/package-check.sh"

fail() { echo "package check: $*" >&2; exit 1; }
step() { echo "== $*"; }

# The answered panel: name-and-options.yml asks for a project name in a
# text field (panel width 260, divider 90, so the field itself spans about
# x 92 to 262 from the top left margin) and three check boxes, of which
# only the first starts checked.
example=/usr/share/doc/knobwork/examples/name-and-options.yml
typed=demo-app
expected_output=$(printf '%s\n%s\n\n\n.' "$typed" "Initialise a git repository")
expected_output=${expected_output%.}
field_x=177
field_y=12

# Waits until COMMAND succeeds, polling, for at most SECONDS.
wait_for() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# Runs inside tools/with-xvfb.sh: opens the installed example and answers
# it with the pointer and the keyboard, as a user would.
answer_panel() {
  command -v xdotool >/dev/null || fail "xdotool is not installed"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT

  knobwork -f "$example" >"$work/out" 2>"$work/err" &
  local pid=$!
  running() { kill -0 "$pid" 2>/dev/null; }
  ended() { ! running; }
  find_window() {
    running || return 0   # stop waiting: the program has ended
    wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$wid" ]
  }
  local wid=""
  wait_for 30 find_window || { kill "$pid" 2>/dev/null; fail "no window mapped within 30 s"; }
  if ! running; then
    wait "$pid" || true
    fail "knobwork ended before mapping its window: $(cat "$work/err")"
  fi

  local geometry WIDTH HEIGHT
  geometry=$(xdotool getwindowgeometry --shell "$wid")
  WIDTH=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
  HEIGHT=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
  echo "window $wid: ${WIDTH}x$HEIGHT"

  # Focus the field by clicking into it, then type the answer.
  xdotool mousemove --sync --window "$wid" "$field_x" "$field_y" click 1
  xdotool type --delay 30 "$typed"

  # Done is the last button of the row below all controls: its bottom
  # edge is 2 above the window's, it is at least 18 high and 50 wide, and
  # it starts at least 74 from the left (Cancel, at least 50 wide from the
  # left margin, and the 22 between them). Nothing else lies in that row
  # and Done is its rightmost button, so clicking along the row from the
  # right edge reaches Done before anything else; a click on the bare
  # background does nothing.
  local y=$((HEIGHT - 11)) x
  local pressed=""
  for ((x = WIDTH - 4; x >= 74; x -= 12)); do
    running || break
    xdotool mousemove --sync --window "$wid" "$x" "$y" click 1 2>/dev/null || true
    if wait_for 1 ended; then
      pressed=$x
      break
    fi
  done
  if running; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    fail "the panel did not end on a click along its button row"
  fi
  local status=0
  wait "$pid" || status=$?
  echo "Done answered at x=${pressed:-?} y=$y"

  [ "$status" -eq 0 ] || fail "knobwork ended with status $status after Done"
  [ ! -s "$work/err" ] || fail "knobwork wrote on standard error: $(cat "$work/err")"
  if [ "$(cat "$work/out"; echo .)" != "$expected_output." ]; then
    echo "expected:" >&2; printf '%s' "$expected_output" | od -c >&2
    echo "got:" >&2; od -c "$work/out" >&2
    fail "the answered panel printed the wrong lines"
  fi
  echo "the installed example answered: $(tr '\n' '|' <"$work/out")"
}

if [ "${1:-}" = "--answer-panel" ]; then
  answer_panel
  exit 0
fi

panel=yes
keep=""
for arg in "$@"; do
  case $arg in
    --no-panel) panel="" ;;
    --keep) keep=yes ;;
    *) echo "usage: $0 [--no-panel] [--keep]" >&2; exit 2 ;;
  esac
done

# The Install section's first shell block, exactly as a reader copies it.
install_lines=$(awk '
  /^## / { on = ($0 == "## Install") }
  on && /^```sh$/ { inside = 1; next }
  inside && /^```$/ { exit }
  inside' "$repo/README.md")
[ -n "$install_lines" ] || fail "README.md has no shell block under ## Install"

step "install, as the README says: $install_lines"
if [ -z "$keep" ]; then
  trap 'tools_as_root DEBIAN_FRONTEND=noninteractive apt-get remove -y knobwork >/dev/null || true' EXIT
fi
tools_as_root() { "$repo/tools/as-root.sh" "$@"; }
(cd "$repo" && bash -euo pipefail -c "$install_lines") || fail "the README's install command failed"

deb_version=$(dpkg-query -W -f='${Version}' knobwork) || fail "the package knobwork is not installed"
echo "installed knobwork $deb_version"
depends=$(dpkg-query -W -f='${Depends}' knobwork)
echo "Depends: $depends"
# Pango is loaded while the program runs, so the package names it itself.
for lib in libx11-6 libxft2 libfontconfig1 libyaml-0-2 libncursesw6 libtinfo6 libpangoxft-1.0-0; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: shared library dependencies were not computed"
done
# FLTK and the C++ runtime are linked into the executable (see the README),
# unless the build says otherwise.
if ! grep -q '^KNOBWORK_STATIC_FLTK:BOOL=OFF$' "$repo/build/CMakeCache.txt"; then
  for lib in libfltk libstdc++; do
    ! grep -q "$lib" <<<"$depends" || fail "Depends names $lib, which is linked statically"
  done
fi

for f in /usr/bin/knobwork /usr/share/man/man1/knobwork.1 "$example" \
  /usr/share/icons/hicolor/scalable/apps/knobwork.svg; do
  dpkg -L knobwork | grep -qx "$f" || fail "the package does not install $f"
done
[ "$(command -v knobwork)" = /usr/bin/knobwork ] || fail "knobwork on PATH is $(command -v knobwork), not the installed one"
man -w knobwork >/dev/null || fail "man does not find the installed page"
man_warnings=$(MANWIDTH=80 man --warnings knobwork 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "man knobwork warns: $man_warnings"
echo "installed: /usr/bin/knobwork, the man page (renders cleanly), $(dpkg -L knobwork | grep -c '/examples/.*\.yml$') examples"

step "knobwork --help"
help_out=$(mktemp); help_err=$(mktemp)
status=0
(cd / && knobwork --help) >"$help_out" 2>"$help_err" || status=$?
# The usage text itself is the command-line test's to check; here the
# installed program must print the same text as the one just built.
usage=$( (cd / && exec -a knobwork "$repo/build/shell/knobwork" --help) 2>&1; echo .)
got=$(cat "$help_err"; echo .)
ok=yes
[ "$status" -eq 0 ] || { echo "status $status, expected 0" >&2; ok=""; }
[ ! -s "$help_out" ] || { echo "standard output is not empty" >&2; ok=""; }
[ "$got" = "$usage" ] || { echo "standard error is not the usage text:" >&2; od -c "$help_err" >&2; ok=""; }
rm -f "$help_out" "$help_err"
[ -n "$ok" ] || fail "the installed knobwork --help is wrong"
echo "usage text on standard error, status 0"

if [ -n "$panel" ]; then
  step "answer $example"
  "$repo/tools/with-xvfb.sh" "$self" --answer-panel
fi

echo "package check passed: knobwork $deb_version"
