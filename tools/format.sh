#!/usr/bin/env bash
# Formats the tree's C and C++ files by .clang-format, or with --check only
# lists the files that differ and fails when there are any. The version is
# pinned: another clang-format breaks lines in other places.
#   tools/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$formatter" >/dev/null; then
  echo "format: $formatter is missing (tools/setup.sh installs it)" >&2
  exit 1
fi

# The files git knows, or every file when the tree is not a checkout.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o -path './build-*' -prune -o \
    -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi

if [ "${1:-}" = --check ]; then
  # clang-format names each file that differs in its warnings; the files
  # are checked in parallel batches. Any other failure of the formatter
  # (a bad .clang-format, say) fails the check too.
  status=0
  report=$(printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 16 "$formatter" --dry-run -Werror 2>&1 >/dev/null) || status=$?
  mapfile -t bad < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
  if ((status != 0 && ${#bad[@]} == 0)); then
    echo "format: $formatter failed:" >&2
    echo "$report" >&2
    exit 1
  fi
  if ((${#bad[@]})); then
    echo "format: ${#bad[@]} file(s) differ from .clang-format (run tools/format.sh):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files follow .clang-format"
else
  "$formatter" -i "${files[@]}"
fi
