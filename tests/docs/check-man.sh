#!/usr/bin/env bash
# Checks on the man page that a reader would notice.
#   check-man.sh lint PAGE       groff and man-db format the page without one warning
#   check-man.sh keywords PAGE PRINT_KEYS
#                                every keyword that PRINT_KEYS lists (the reader's
#                                table) has its own entry under KEYWORDS
set -euo pipefail

mode=$1
page=$2
[ -r "$page" ] || { echo "cannot read $page" >&2; exit 1; }

case $mode in
lint)
  # groff exits 0 even when it warns, so any diagnostic at all is the failure.
  out=$(groff -ww -z -man "$page" 2>&1)
  if [ -n "$out" ]; then
    printf 'groff -ww -z -man warns:\n%s\n' "$out" >&2
    exit 1
  fi
  # man -l is how users read it: its own preprocessing must be quiet too.
  if command -v man >/dev/null; then
    out=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    if [ -n "$out" ]; then
      printf 'man --warnings -l warns:\n%s\n' "$out" >&2
      exit 1
    fi
  fi
  echo "man page formats cleanly"
  ;;
keywords)
  [ $# -ge 3 ] || { echo "keywords needs the keyword printer" >&2; exit 2; }
  list=$("$3")
  mapfile -t keywords <<<"$list"
  [ -n "$list" ] || keywords=()
  # A table that prints nothing would make every page pass.
  if ((${#keywords[@]} == 0)); then
    echo "the keyword printer listed no keyword" >&2
    exit 1
  fi
  # Render to plain text and keep the KEYWORDS section; an entry is a
  # tagged paragraph, so its tag starts a line indented like a tag and the
  # keyword is the first word of it. A keyword that is only mentioned in
  # passing somewhere does not count.
  text=$(groff -man -Tascii -P-cbou "$page" 2>/dev/null |
         awk '/^KEYWORDS$/ {on=1; next} /^[A-Z][A-Z ]*$/ {on=0} on')
  if [ -z "$text" ]; then
    echo "no KEYWORDS section in $page" >&2
    exit 1
  fi
  missing=()
  for k in "${keywords[@]}"; do
    grep -Eq "^ {7}$k( |\$)" <<<"$text" || missing+=("$k")
  done
  if ((${#missing[@]})); then
    echo "keywords without an entry under KEYWORDS: ${missing[*]}" >&2
    exit 1
  fi
  echo "all ${#keywords[@]} keywords have an entry"
  ;;
*)
  echo "usage: $0 lint PAGE | keywords PAGE PRINT_KEYS" >&2
  exit 2
  ;;
esac
