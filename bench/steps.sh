#!/usr/bin/env bash
# Measures changes to knobwork's start one by one, in one sitting: builds
# knobwork from a base revision, and from the base with each step's changes
# applied alone, then runs the benchmark with every one of those builds in
# each start-up round beside the programs it compares (bench/run.sh
# --variant). The report, with its table of steps, goes to standard output.
#
#   bench/steps.sh [--base REV] LABEL=REV[,REV...]... [-- RUN_ARGS...]
#
# A step applies the changes of each listed commit (against its parent) to
# the base, in order, except those to the tests and to the benchmark itself. The builds are made in a scratch directory from
# `git archive`, outside the worktree, and removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

usage() {
  echo "usage: bench/steps.sh [--base REV] LABEL=REV[,REV...]... [-- RUN_ARGS...]" >&2
  exit 2
}

base=main
steps=()
while (($#)); do
  case $1 in
    --base) (($# >= 2)) || usage; base=$2; shift 2 ;;
    --) shift; break ;;
    -h | --help) usage ;;
    ?*=?*) steps+=("$1"); shift ;;
    *) usage ;;
  esac
done

say() { echo "steps: $*" >&2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/knobwork-steps.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Builds knobwork from the base plus the given commits into $scratch/N.
build() {
  local n=$1 revs=$2 dir=$scratch/$1
  mkdir -p "$dir/src"
  git -C "$repo" archive "$base" | tar -x -C "$dir/src"
  local rev
  for rev in ${revs//,/ }; do
    git -C "$repo" rev-parse --verify -q "$rev^{commit}" >/dev/null || { say "no commit $rev"; exit 1; }
    git -C "$repo" diff "$rev^" "$rev" -- . ':(exclude)tests' ':(exclude)bench' | (cd "$dir/src" && git apply -) ||
      { say "the changes of $rev do not apply to $base alone"; exit 1; }
  done
  { cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKNOBWORK_TESTS=OFF &&
    cmake --build "$dir/build" -j8 --target knobwork; } >"$dir/build.log" 2>&1 ||
    { tail -20 "$dir/build.log" >&2; say "build $n failed"; exit 1; }
  echo "$dir/build/shell/knobwork"
}

variants=(--variant "base ($base)=$(build 0 "")")
say "built the base, $base"
n=1
for step in "${steps[@]}"; do
  label=${step%%=*}
  variants+=(--variant "$label=$(build "$n" "${step#*=}")")
  say "built step $n: $label"
  n=$((n + 1))
done

bench/run.sh "${variants[@]}" "$@"
