#!/usr/bin/env bash
# Checks on the man page that a reader would notice.
#   check-man.sh lint PAGE       groff and man-db format the page without one warning
#   check-man.sh keywords PAGE PRINT_KEYS
#                                every keyword that PRINT_KEYS lists (the reader's
#                                table) has its own entry under KEYWORDS
#   check-man.sh usage PAGE KNOBWORK
#                                SYNOPSIS and OPTIONS say what KNOBWORK --help
#                                says, and OPTIONS adds no option of its own
set -euo pipefail

mode=$1
page=$2
[ -r "$page" ] || { echo "cannot read $page" >&2; exit 1; }

# The page as plain text, on lines long enough that a sentence is neither
# broken nor hyphenated where a check looks for it.
render() {
  groff -t -man -Tascii -rLL=300n -rHY=0 -P-cbou "$page" 2>/dev/null
}

# The lines of one section of the rendered page, without its heading.
section() {
  render | awk -v name="$1" '$0 == name {on=1; next} /^[A-Z][A-Z ]*$/ {on=0} on'
}

squeeze() { tr -s ' \t' '  ' | sed 's/^ //; s/ $//'; }

case $mode in
lint)
  # groff exits 0 even when it warns, so any diagnostic at all is the failure.
  out=$(groff -t -ww -z -man "$page" 2>&1)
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
  text=$(section KEYWORDS)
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
usage)
  [ $# -ge 3 ] || { echo "usage needs the knobwork executable" >&2; exit 2; }
  # Run under the name users type, which the usage text repeats.
  help=$( (exec -a knobwork "$3" --help) 2>&1 >/dev/null)
  [ -n "$help" ] || { echo "knobwork --help wrote no usage text" >&2; exit 1; }
  failed=""

  # Each "   knobwork ..." line of the usage is one line of SYNOPSIS.
  want=$(awk '/^   knobwork/' <<<"$help" | squeeze)
  have=$(section SYNOPSIS | squeeze | sed '/^$/d')
  if [ "$want" != "$have" ]; then
    printf 'SYNOPSIS differs from the usage text.\nusage:\n%s\npage:\n%s\n' "$want" "$have" >&2
    failed=yes
  fi

  # Each option line of the usage is a tag of OPTIONS whose paragraph opens
  # with the usage's own description; OPTIONS tags nothing else.
  options=$(section OPTIONS)
  page_tags=$(grep -E '^ {7}-' <<<"$options" | sed -E 's/^ {7}//; s/ {2,}.*//' || true)
  usage_tags=""
  while IFS= read -r line; do
    tag=${line%%$'\t'*}; tag=${tag#   }
    desc=$(squeeze <<<"${line#*$'\t'}")
    usage_tags+="$tag"$'\n'
    # The paragraph starts on the tag's line when the tag is short, else on
    # the next one.
    para=$(awk -v tag="$tag" '
      found { print; exit }
      index($0, "       " tag) == 1 {
        rest = substr($0, 8 + length(tag)); sub(/^ +/, "", rest)
        if (rest != "") { print rest; exit }
        found = 1
      }' <<<"$options" | squeeze)
    case $para in
      "$desc"*) ;;
      *) printf 'OPTIONS: %s should open with "%s", has "%s"\n' "$tag" "$desc" "$para" >&2
         failed=yes ;;
    esac
  done < <(awk '/^Options:$/ {on=1; next} on && /^   -/' <<<"$help")
  if [ "$(sort <<<"$page_tags")" != "$(sed '/^$/d' <<<"$usage_tags" | sort)" ]; then
    printf 'OPTIONS tags %s; the usage text has %s\n' \
      "$(tr '\n' ' ' <<<"$page_tags")" "$(tr '\n' ' ' <<<"$usage_tags")" >&2
    failed=yes
  fi
  [ -z "$failed" ] || exit 1
  echo "SYNOPSIS and OPTIONS match knobwork --help"
  ;;
*)
  echo "usage: $0 lint PAGE | keywords PAGE PRINT_KEYS | usage PAGE KNOBWORK" >&2
  exit 2
  ;;
esac
