#!/usr/bin/env bash
# Sets everything up on a fresh machine and runs the whole test suite: once
# in a normal build and once under AddressSanitizer and
# UndefinedBehaviorSanitizer, on a private X server. Then it builds, installs
# and tries the Debian package, runs each fuzz target for a minute and the
# benchmark in its quick mode (which asserts no time: it shows the script
# still works).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh build -DKNOBWORK_WERROR=ON
tools/setup.sh build-asan -DKNOBWORK_WERROR=ON -DKNOBWORK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

jobs=$(nproc)
tools/with-xvfb.sh bash -c "
  set -e
  echo '== tests: normal build'
  ctest --test-dir build --output-on-failure -j$jobs
  echo '== tests: sanitizer build'
  ctest --test-dir build-asan --output-on-failure -j$jobs
"

echo '== package: build, install, answer a panel'
tools/package-check.sh

echo '== fuzzing: each target for 60 s'
fuzz/run.sh 60

echo '== benchmark: quick mode'
bench/run.sh --quick
