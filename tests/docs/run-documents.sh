#!/usr/bin/env bash
# Runs what the documents tell a user to run, as a user would: every shell
# and YAML block of the README and every example block of the man page,
# taken from the documents themselves, written to a script in a scratch
# folder outside the source tree and run by bash with the built knobwork
# first on PATH, on the display of the test run. Each panel is answered
# with real clicks and typed keys: once with Done, once with Cancel. The
# table below says what each block must do then; a block the table does
# not know fails the run, so a new recipe cannot go untested.
#   run-documents.sh KNOBWORK README.md PAGE
set -euo pipefail

knobwork=$(realpath "$1")
readme=$(realpath "$2")
page=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/answer-panel.sh"

[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run under tools/with-xvfb.sh" >&2; exit 1; }
for tool in xdotool import tmux groff; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
running=""
cleanup() {
  [ -z "$running" ] || kill -- -"$running" 2>/dev/null || true
  [ ! -S "$work/tmux.sock" ] || tmux -S "$work/tmux.sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The built executable first on PATH, and stand-ins for the commands that
# the recipes hand their answers to: each prints the command line it got.
mkdir -p "$work/bin"
ln -s "$knobwork" "$work/bin/knobwork"
for cmd in ssh lp xdg-open; do
  printf '#!/bin/sh\nprintf "%%s" "%s"; printf " %%s" "$@"; echo\n' "$cmd" >"$work/bin/$cmd"
  chmod +x "$work/bin/$cmd"
done
export PATH="$work/bin:$PATH"

sentinel="after the recipe"

# ---------------------------------------------------------------------------
# The table: for each block, keyed by its first line, what is done and what
# must come of it. Fields:
#   how     run        a piece of a script: run with a line after it that
#                      prints "$sentinel", which must not run when the
#                      recipe stops (Cancel's status is not 0)
#           directive  a knobwork command line, run as it is
#           transcript "$ command" followed by what it writes (on standard
#                      output, or on standard error with stream=err)
#           yaml       a directive file, run as knobwork -f FILE
#           terminal   a directive file run on a vt100 in a tmux pane; the
#                      README's next text block is its screen
#           refused    a command that must end without a window
#           skip       not run here; `why` says why
#   title   the window's title, which must appear
#   answer  what the user does before finishing: answer-panel.sh steps
#   finish  how Done is given (default press_done), drawn: the least x of
#           the button row's right edge once it is drawn (default 74)
#   done_out done_err done_status / cancel_out cancel_err cancel_status
#           what the run writes and its status, for Done and for Cancel
describe() {
  how="" why="" title="" answer="" finish=press_done drawn=74 stream=out
  done_out="" done_err="" done_status=0 cancel_out="" cancel_err="" cancel_status=0
  case $1 in
  # The developer's commands of the README, run by CI itself.
  "tools/try.sh      # install what it needs, build, and open a sample panel on your display" | \
  "tools/test.sh                              # everything, as CI runs it")
    how=skip why="the project's own build and test commands, which CI runs" ;;
  "tools/install.sh")
    how=skip why="installs the package as root: tools/package-check.sh runs it from the README" ;;
  "ssh -t build-host sh release.sh")
    how=skip why="needs a second machine; release.sh, the script it runs, is run here" ;;
  "knobwork '{title: Ask, textcontrol: Name, checkbox: {label: Verbose, init: on}}'")
    how=directive title=Ask answer="type_at 75 12 Bob" done_out=$'Bob\nVerbose\n' ;;
  "$ knobwork '{title: Ask, textcontrol: Name, checkbox: {label: Verbose, init: on}}'")
    how=transcript title=Ask answer="type_at 75 12 Bob" ;;
  "$ knobwork '{title: Ask, textcontrol: Name'")
    how=transcript stream=err done_status=255 ;;
  "title: New project")
    how=terminal answer=rocket done_out=$'rocket\nC++\nInitialise a git repository\n4\n' ;;
  "# release.sh, on build-host" | \
  "knobwork '{title: Release, textcontrol: {label: Version, init: 1.0.0}, checkbox: Dry run}' | {")
    how=run title=Release done_out=$'releasing 1.0.0\n' cancel_err=$'cancelled\n' cancel_status=1 ;;
  "# Ask for a name, tell Done from Cancel")
    how=run title=Ask answer="type_at 75 12 Bob" done_out=$'Hello, Bob (verbose)\n' \
      cancel_err=$'cancelled\n' cancel_status=1 ;;
  "mapfile -t answers < <(knobwork '{title: Ask, textcontrol: Name, checkbox: {label: Verbose, init: on}}')")
    how=run title=Ask answer="type_at 75 12 Bob" done_out=$'Hello, Bob\n(verbose mode)\n' \
      cancel_err=$'cancelled\n' cancel_status=1 ;;
  "# Read the answers line by line, keeping blanks and backslashes as typed")
    how=run title=Rename answer="type_at 75 34 'a\\b c.txt'" \
      done_out=$'rename \'notes.txt\' to \'a\\b c.txt\'\n' cancel_err=$'cancelled\n' cancel_status=1 ;;
  "# Let the user drop a file onto a field")
    how=run title="Unpack archive" answer="type_at 200 12 /tmp/photos.tar" \
      done_out=$'unpacking /tmp/photos.tar\n' cancel_err=$'cancelled\n' cancel_status=1 ;;
  "# Ask where to connect; Cancel stops the script")
    how=run title=Connect answer="type_at 75 12 example.org" done_out=$'ssh -p 22 example.org\n' \
      cancel_err=$'cancelled\n' cancel_status=1 ;;
  "knobwork '{title: Preview, menu: [draft, final], button: Preview,")
    # No Done button: Preview writes the answers and stays, Print writes
    # them and closes; Close is Cancel, after which the script goes on.
    how=run title=Preview drawn=20 finish="click 50 34; click 50 56" \
      done_out=$'xdg-open report-draft.pdf\nlp -- report-draft.pdf\n' ;;
  "title: Resize photos")
    how=yaml title="Resize photos" done_out=$'.\n-small\n1600\nJPEG\nKeep originals\n' ;;
  "title: New account")
    how=yaml title="New account" answer="type_at 150 12 ada" done_out=$'ada\n\n\n\nCreate home folder\n\n' ;;
  # The reader's handling of mappings and lists under keys it does not take.
  "knobwork '{title: A, note: {title: B}}'")
    how=directive title=B \
      done_err=$'knobwork: warning: line 1, column 18: "note" takes no mapping: its keys are read as the panel\'s own\n'
    cancel_err=$done_err ;;
  "knobwork '{textcontrol: {label: F, note: {x: y}}, checkbox: C}'")
    how=refused done_err=$'badly formatted string!\n' done_status=255 ;;
  "knobwork '{menu: [a, {b: c}, d]}'")
    # The next item after a would be d, were d an item.
    how=directive title="Control Panel" answer="pick_next 30 12" done_out=$'a\n' \
      done_err=$'knobwork: warning: line 1, column 12: a mapping in a list: its keys are read as the menu\'s own, and what follows it in the list as the panel\'s\nknobwork: warning: line 1, column 13: "b" is not a keyword; ignored\nknobwork: warning: line 1, column 20: "d" has no value; ignored\n'
    cancel_err=$done_err ;;
  "# Pre-fill a field from a variable, whatever it holds")
    how=run title=Rename done_out=$'renaming to O\'Brien\'s #1 [draft].pdf\n' \
      cancel_err=$'cancelled\n' cancel_status=1 ;;
  "# Branch on the button that closed the panel, or on the time running out")
    # The seconds left show right of Done, where press_done would click.
    how=run title=Update finish='click 120 $((height - 11))' \
      done_out=$'restarting, saving open files first\n' cancel_err=$'cancelled\n' cancel_status=1 ;;
  "# Check a directive as it is written: the first warning is an error")
    how=refused done_out=$'fix the directive first (status 255)\n' \
      done_err=$'knobwork: line 1, column 16: "chekbox" is not a keyword; ignored\n' ;;
  "# Answers into variables by name")
    how=run title=Clone answer="type_at 75 12 https://example.org/r.git" \
      done_out=$'cloning \'https://example.org/r.git\' (shallow: true, depth 1)\n' \
      cancel_err=$'cancelled\n' cancel_status=1 ;;
  "# Answers as JSON, read with jq")
    how=run title=Clone answer="type_at 75 12 https://example.org/r.git" \
      done_out=$'full clone of https://example.org/r.git\n' ;;
  "file=\"O'Brien's #1 [draft].pdf\"")
    how=directive title=Send done_out=$'O\'Brien\'s #1 [draft].pdf\nDelete O\'Brien\'s #1 [draft].pdf\n' ;;
  # Messages shown by their form, each produced by its own test.
  "knobwork: --arg needs a name and a value after it" | \
  "knobwork: warning: line 1, column 12: \"chekbox\" is not a keyword; ignored" | \
  "knobwork: --format takes json, shell or lines, not word" | \
  "knobwork: --format shell: control 2 has no name" | \
  "{\"user\":\"Bob\",\"verbose\":true,\"level\":7,\"apply\":false}" | \
  "knobwork: no --arg gives \${NAME}, at line 1, column 39" | \
  "Unrecognized option: word" | \
  "knobwork: cannot draw in the terminal \"dumb\": it cannot move its cursor" | \
  "knobwork: cannot write the answers: No space left on device")
    how=skip why="a message the program writes, shown by its form" ;;
  *) return 1 ;;
  esac
}

# ---------------------------------------------------------------------------
# The blocks. Each goes to $work/blocks/NNN.KIND (KIND sh, yaml or text for
# the README, ex for the man page, rendered as a reader sees it).
mkdir -p "$work/blocks"
awk -v dir="$work/blocks" '
  inside && /^```$/ { inside = 0; close(file); next }
  inside { print > file; next }
  /^```[a-z]+$/ { n++; inside = 1; file = sprintf("%s/r%03d.%s", dir, n, substr($0, 4)); printf "" > file }
' "$readme"
awk -v dir="$work/blocks" '
  /^\.EX$/ { n++; inside = 1; file = sprintf("%s/m%03d.ex", dir, n); print ".nf" > file; next }
  /^\.EE$/ { inside = 0; close(file); next }
  inside { print > file }
' "$page"
for f in "$work"/blocks/m*.ex; do
  groff -Tascii -P-cbou "$f" 2>/dev/null | sed -e 's/[[:space:]]*$//' -e 's/^    //' |
    awk '{ line[NR] = $0 } $0 != "" { last = NR } END { for (i = 1; i <= last; i++) print line[i] }' \
      >"$f.txt"
  mv "$f.txt" "$f"
done

failures=0
ran=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Compares what a run wrote with what it should have: name, got file, want.
check_text() {
  local name=$1 got=$2 want=$3
  if [ "$(cat "$got"; echo .)" != "$want." ]; then
    fail "$label: $name differs"
    echo "  expected:" >&2; printf '%s' "$want" | sed 's/^/    | /' >&2
    echo "  got:" >&2; sed 's/^/    | /' "$got" >&2
  fi
}

process_ended() { ! kill -0 "$running" 2>/dev/null; }

# Starts the command (a bash script file) in its own session in folder $1.
start() {
  local dir=$1
  shift
  (cd "$dir" && exec setsid "$@" <"${stdin:-/dev/null}" >"$dir/out" 2>"$dir/err") &
  running=$!
}

# Waits for the end of the running command; sets status.
finish_run() {
  if ! wait_for 60 process_ended; then
    fail "$label: still running 60 s after it was answered"
    kill -- -"$running" 2>/dev/null || true
  fi
  status=0
  wait "$running" || status=$?
  running=""
}

# One run of a panel that is answered: $1 is done or cancel.
answer_run() {
  local mode=$1 dir=$2
  shift 2
  start "$dir" "$@"
  if ! find_window "$title" 30 "$running"; then
    fail "$label: no window titled \"$title\" within 30 s"
    finish_run
    echo "  standard error: $(cat "$dir/err")" >&2
    return
  fi
  if ! wait_until_drawn "$drawn"; then
    fail "$label: the button row was not drawn within 30 s"
  fi
  if [ "$mode" = done ]; then
    [ -z "$answer" ] || eval "$answer"
    eval "$finish"
  else
    press_cancel
  fi
  finish_run
}

check_run() {
  local mode=$1 dir=$2 out err want_status
  if [ "$mode" = done ]; then
    out=$done_out err=$done_err want_status=$done_status
  else
    out=$cancel_out err=$cancel_err want_status=$cancel_status
  fi
  # A recipe that ends well goes on with the script after it.
  if [ "$how" = run ] && [ "$want_status" -eq 0 ]; then
    out+="$sentinel"$'\n'
  fi
  check_text "standard output" "$dir/out" "$out"
  check_text "standard error" "$dir/err" "$err"
  [ "$status" -eq "$want_status" ] || fail "$label: status $status, expected $want_status"
}

# The terminal panel in a tmux pane: the screen must be the one the README
# shows once the answer is typed; Enter is Done, Escape Cancel.
terminal_run() {
  local mode=$1 dir=$2 screen=$3
  local sock="$work/tmux.sock"
  rm -f "$dir/status"
  tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 24 \
    "cd '$dir' && env -u DISPLAY TERM=vt100 PATH='$PATH' knobwork -f panel.yml >out 2>err; echo \$? >status"
  pane_shows() {
    local rows
    rows=$(wc -l <"$screen")
    [ "$(tmux -S "$sock" capture-pane -p | head -n "$rows" | sed 's/[[:space:]]*$//')" = "$(sed 's/[[:space:]]*$//' "$screen")" ]
  }
  title_shown() { tmux -S "$sock" capture-pane -p | grep -q 'New project'; }
  if ! wait_for 30 title_shown; then
    fail "$label: the panel did not appear in the terminal within 30 s"
  elif [ "$mode" = done ]; then
    tmux -S "$sock" send-keys -l "$answer"
    if ! wait_for 30 pane_shows; then
      fail "$label: the terminal does not show the README's screen"
      echo "  shown:" >&2; tmux -S "$sock" capture-pane -p | sed 's/^/    | /' >&2
    fi
    tmux -S "$sock" send-keys Enter
  else
    tmux -S "$sock" send-keys Escape
  fi
  exited() { [ -s "$dir/status" ]; }
  wait_for 60 exited || fail "$label: knobwork did not end in the terminal"
  status=$(cat "$dir/status" 2>/dev/null || echo none)
  tmux -S "$sock" kill-server 2>/dev/null || true
}

blocks=("$work"/blocks/*)
((${#blocks[@]} > 10)) || { echo "found only ${#blocks[@]} blocks in the documents" >&2; exit 1; }

for ((i = 0; i < ${#blocks[@]}; i++)); do
  block=${blocks[i]}
  kind=${block##*.}
  [ "$kind" != text ] || continue # a screen, read with the block before it
  first=$(head -n 1 "$block")
  first=${first#"${first%%[![:space:]]*}"}
  case $(basename "$block") in r*) doc=README.md ;; *) doc=knobwork.1 ;; esac
  label="$doc: $first"
  if ! describe "$first"; then
    fail "$label: a block the test does not know; give it an entry in $(basename "$0")"
    continue
  fi
  if [ "$how" = skip ]; then
    echo "not run: $label ($why)"
    continue
  fi
  ran=$((ran + 1))
  for mode in done cancel; do
    dir="$work/run-$i-$mode"
    mkdir -p "$dir"
    stdin=""
    case $how in
    run)
      { cat "$block"; echo "echo '$sentinel'"; } >"$dir/recipe.sh"
      answer_run "$mode" "$dir" bash recipe.sh
      check_run "$mode" "$dir"
      ;;
    directive)
      cp "$block" "$dir/recipe.sh"
      answer_run "$mode" "$dir" bash recipe.sh
      check_run "$mode" "$dir"
      ;;
    transcript)
      sed -n '1s/^\$ //p' "$block" >"$dir/recipe.sh"
      written=$(sed 1d "$block")$'\n'
      if [ "$stream" = err ]; then
        [ "$mode" = done ] || continue # no panel, nothing to cancel
        done_err=$written
        start "$dir" bash recipe.sh
        finish_run
      else
        done_out=$written
        answer_run "$mode" "$dir" bash recipe.sh
      fi
      check_run "$mode" "$dir"
      ;;
    yaml)
      cp "$block" "$dir/panel.yml"
      answer_run "$mode" "$dir" knobwork -f panel.yml
      check_run "$mode" "$dir"
      ;;
    terminal)
      cp "$block" "$dir/panel.yml"
      next=${blocks[i + 1]:-}
      [ "${next##*.}" = text ] || { fail "$label: no screen after it"; break; }
      terminal_run "$mode" "$dir" "$next"
      check_run "$mode" "$dir"
      ;;
    refused)
      [ "$mode" = done ] || continue
      cp "$block" "$dir/recipe.sh"
      start "$dir" bash recipe.sh
      finish_run
      check_run "$mode" "$dir"
      ;;
    esac
  done
  echo "ran: $label"
done

# The two documents state the same exit statuses, in the same order.
readme_statuses=$(awk '/^\| status \|/ { on = 1; next } on && /^\|---/ { next }
                       on && /^\|/ { split($0, c, "|"); gsub(/^ +| +$/, "", c[2]); print c[2]; next }
                       on { exit }' "$readme")
page_statuses=$(awk '/^\.TS$/ { on = 1; next } /^\.TE$/ { on = 0 }
                     on && /^[0-9]/ { split($0, c, "|"); gsub(/\\f[BIRP]/, "", c[1]); print c[1] }' "$page")
[ -n "$readme_statuses" ] || fail "README.md has no table of exit statuses"
[ "$readme_statuses" = "$page_statuses" ] ||
  fail "the exit statuses differ: README.md has $(echo $readme_statuses), the man page $(echo $page_statuses)"

if ((failures)); then
  echo "$failures failures in $ran blocks run" >&2
  exit 1
fi
echo "$ran blocks of the documents ran as they say, with Done and with Cancel"
