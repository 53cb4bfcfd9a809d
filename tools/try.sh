#!/usr/bin/env bash
# Sets everything up on a fresh machine, builds knobwork and opens a sample
# panel on your display; the answers are printed when you press Done.
#   tools/try.sh [EXAMPLE.yml]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh build
example=${1:-examples/name-and-options.yml}
echo "== knobwork -f $example" >&2
exec build/shell/knobwork -f "$example"
