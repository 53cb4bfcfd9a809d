#!/usr/bin/env bash
# Soak run: many end-to-end runs of knobwork in a row, each answered with
# real input on a private X server; counts hangs and wrong outputs and fails
# unless both are zero.
#   tests/soak/soak.sh [BUILD_DIR [RUNS]]      (default: build, 200)
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build}
runs=${2:-200}
cmake --build "$build_dir" --target knobwork knobwork_soak >/dev/null
soak=$(find "$build_dir/tests/soak" -name knobwork_soak -type f -perm -u+x | head -n 1)
[ -n "$soak" ] || { echo "knobwork_soak was not built in $build_dir" >&2; exit 1; }
exec tools/with-xvfb.sh "$soak" "$runs"
