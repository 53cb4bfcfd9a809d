#!/usr/bin/env bash
# Builds knobwork (tools/setup.sh, which installs what the build needs),
# makes its Debian package and installs that with apt-get, as root or
# through sudo. Removing it again: apt-get remove knobwork.
#   tools/install.sh [BUILD_DIR]     (default BUILD_DIR: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}

tools/setup.sh "$build_dir"
# A sanitizer build would make the package depend on the sanitizer
# runtimes and print their reports at users.
if grep -q '^KNOBWORK_SANITIZE:BOOL=ON$' "$build_dir/CMakeCache.txt"; then
  echo "install: $build_dir is a sanitizer build: install from a normal one" >&2
  exit 1
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# apt reads a local package as its own unprivileged user.
chmod 755 "$out"
(cd "$build_dir" && cpack -G DEB -B "$out" >"$out/cpack.log") ||
  { cat "$out/cpack.log" >&2; echo "install: cpack failed" >&2; exit 1; }
debs=("$out"/knobwork_*_amd64.deb)
tools/as-root.sh DEBIAN_FRONTEND=noninteractive apt-get install -y "${debs[@]}"
