#!/usr/bin/env bash
# Sets everything up on a fresh machine, builds knobwork and opens a sample
# panel on your display; the answers are printed when you press Done, and
# they are all that goes to standard output: the set-up and the build write
# to a log, whose name goes to standard error.
#   tools/try.sh [EXAMPLE.yml]
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=$PWD/build/try.log
echo "== building knobwork: tools/setup.sh build, output in $log" >&2
if ! tools/setup.sh build >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "== the build failed; the whole output is in $log" >&2
  exit 1
fi
example=${1:-examples/name-and-options.yml}
echo "== knobwork -f $example" >&2
exec build/shell/knobwork -f "$example"
