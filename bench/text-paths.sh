#!/usr/bin/env bash
# What drawing text in every script costs at start: a Markdown report on
# standard output, progress on standard error.
#
#   bench/text-paths.sh [--quick] [--runs N] [--knobwork PATH] [--baseline PATH]
#
# 1. knobwork's start (exec to map, exec to content painted: the window's
#    pixels final, peak RSS) for the benchmark's Latin panel, for the same panel with Pango's
#    Xft library, or HarfBuzz and FriBidi, loaded at exec (LD_PRELOAD: what
#    linking them would cost a panel that never uses them), and for a panel
#    in Chinese and Japanese and one in Arabic and Hebrew, which take the
#    shaping path. --baseline adds the Latin panel of another build (say,
#    one without the shaping path) to the same rounds.
# 2. Loading alone: exec to exit of an empty program linked against Xft
#    (what every panel loads), and against Xft with Pango, or with HarfBuzz
#    and FriBidi.
# 3. The first text of each kind measured and drawn on each path, in a
#    fresh process each time (bench/text-paths.c): Pango with its Xft back
#    end, HarfBuzz and FriBidi called directly, and Xft alone.
#
# Runs are interleaved round by round; the report gives medians. Nothing in
# it asserts a time.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

runs=20
knobwork=$repo/build/shell/knobwork
baseline=
while (($#)); do
  case "$1" in
    --quick) runs=3 ;;
    --runs) runs=$2; shift ;;
    --knobwork) knobwork=$2; shift ;;
    --baseline) baseline=$2; shift ;;
    *) echo "usage: bench/text-paths.sh [--quick] [--runs N] [--knobwork PATH] [--baseline PATH]" >&2; exit 2 ;;
  esac
  shift
done
say() { echo "text-paths: $*" >&2; }

[ -x "$knobwork" ] || { say "no knobwork at $knobwork (build it first)"; exit 1; }
source bench/xvfb.sh
make_work knobwork-text

say "building the helpers in $work"
gcc -O2 -Wall -Wextra -o "$work/probe" bench/probe.c -lX11 -lXtst -lXdamage
gcc -O2 -Wall -Wextra -o "$work/text-paths" bench/text-paths.c \
  $(pkg-config --cflags --libs pangoxft harfbuzz fribidi xft fontconfig x11 freetype2)
echo 'int main(void) { return 0; }' >"$work/empty.c"
gcc -O2 -o "$work/load-xft" "$work/empty.c" -Wl,--no-as-needed $(pkg-config --libs xft fontconfig x11)
gcc -O2 -o "$work/load-pango" "$work/empty.c" -Wl,--no-as-needed $(pkg-config --libs pangoxft xft fontconfig x11)
gcc -O2 -o "$work/load-hb" "$work/empty.c" -Wl,--no-as-needed $(pkg-config --libs harfbuzz fribidi xft fontconfig x11)
libdir=$(pkg-config --variable=libdir pangoxft)
pango_lib=$libdir/libpangoxft-1.0.so.0
hb_libs=$libdir/libharfbuzz.so.0:$libdir/libfribidi.so.0

# A UTF-8 locale, as a desktop session has (the input method reads its
# Compose table under it).
if locale -a 2>/dev/null | grep -qix 'en_US.utf8'; then export LANG=en_US.UTF-8; else export LANG=C.UTF-8; fi
unset LC_ALL

# As run.sh does: the X server on a CPU of its own, the probe on another,
# the programs on the rest, when there are four or more.
cpus=($(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0)))'))
server=()
pin=()
if ((${#cpus[@]} >= 4)); then
  server=(taskset -c "${cpus[-1]}")
  children=$(IFS=,; echo "${cpus[*]:0:${#cpus[@]}-2}")
  pin=(--cpu "${cpus[-2]}" --child-cpus "$children")
fi
start_xvfb "" "${server[@]}"

latin='{title: Ask, textcontrol: Name, menu: [a, b, c], checkbox: Verbose}'
cjk='{title: 質問, textcontrol: 名前, menu: [日本語, 中文, 한국어], checkbox: 詳しく表示}'
rtl='{title: سؤال, textcontrol: الاسم, menu: [العربية, עברית, English], checkbox: تفاصيل}'

# One start of a panel: a line "start|NAME|map_ms=... content_ms=... rss_kb=...".
start() {
  local name=$1 preload=$2 program=$3 directive=$4 line
  local options=(--kill --pixels "${pin[@]}")
  [ -n "$preload" ] && options+=(--preload "$preload")
  line=$("$work/probe" "${options[@]}" -- "$program" "$directive" 2>/dev/null) || return 0
  echo "start|$name|$line"
}

say "warming up"
start warm "" "$knobwork" "$cjk" >/dev/null
start warm "" "$knobwork" "$rtl" >/dev/null
: >"$work/results"
say "$runs rounds"
for ((round = 1; round <= runs; round++)); do
  {
    start "Latin panel" "" "$knobwork" "$latin"
    [ -n "$baseline" ] && start "Latin panel, baseline build" "" "$baseline" "$latin"
    start "Latin panel, Pango loaded at exec" "$pango_lib" "$knobwork" "$latin"
    start "Latin panel, HarfBuzz and FriBidi loaded at exec" "$hb_libs" "$knobwork" "$latin"
    start "Chinese, Japanese, Korean panel" "" "$knobwork" "$cjk"
    start "Arabic and Hebrew panel" "" "$knobwork" "$rtl"
    for lib in xft pango hb; do
      echo "load|$lib|$("$work/probe" --no-window "${pin[@]}" -- "$work/load-$lib")"
    done
    for path in xft hb pango; do
      for text in Name 漢字かな한국어 مرحبا שלום; do
        "$work/text-paths" "$path" "$text" | sed "s/^/first|$path|$text|/"
      done
    done
  } >>"$work/results"
done

if ((${#pin[@]})); then
  placement="X server on CPU ${cpus[-1]}, the probe on CPU ${cpus[-2]}, the programs on the other $((${#cpus[@]} - 2))"
else
  placement="the X server, the probe and the programs share the CPUs"
fi
python3 - "$work/results" "$runs" "$placement, load average $(cut -d' ' -f1-3 /proc/loadavg)" <<'EOF'
import re, statistics, sys
rows = [line.rstrip("\n").split("|") for line in open(sys.argv[1])]
def field(text, key):
    m = re.search(key + r"=([-0-9.e]+)", text)
    return float(m.group(1)) if m else None
def med(values):
    values = [v for v in values if v is not None and v >= 0]
    return statistics.median(values) if values else float("nan")
def kinds(tag, column):
    # The values of a column in the rows of a tag, in their first order.
    seen = []
    for r in rows:
        if r[0] == tag and r[column] not in seen:
            seen.append(r[column])
    return seen

print("# Text in every script: start-up cost of each path\n")
print("Medians of %s interleaved rounds, under a private Xvfb (no window manager); %s.\n" % (sys.argv[2], sys.argv[3]))
print("## knobwork start\n")
print("| panel | exec → map (ms) | exec → content painted (ms) | peak RSS (MB) |")
print("|---|---:|---:|---:|")
for n in kinds("start", 1):
    lines = [r[2] for r in rows if r[0] == "start" and r[1] == n]
    print("| %s | %.1f | %.1f | %.1f |" % (n, med([field(l, "map_ms") for l in lines]),
        med([field(l, "content_ms") for l in lines]), med([field(l, "rss_kb") for l in lines]) / 1000))
print("\n## Loading the libraries (exec → exit of an empty program)\n")
print("| linked against | ms |")
print("|---|---:|")
for lib, what in [("xft", "Xft, fontconfig, Xlib (every panel)"), ("pango", "the same and Pango's Xft back end"),
                  ("hb", "the same and HarfBuzz, FriBidi")]:
    print("| %s | %.2f |" % (what, med([field(r[2], "exit_ms") for r in rows if r[0] == "load" and r[1] == lib])))
print("\n## The first text of its kind, measured and drawn (fresh process)\n")
print("| text | Xft alone (ms) | HarfBuzz + FriBidi (ms) | Pango (ms) | boxes: Xft / HarfBuzz / Pango |")
print("|---|---:|---:|---:|---|")
for t in kinds("first", 2):
    cells, boxes = [], []
    for path in ["xft", "hb", "pango"]:
        lines = [r[3] for r in rows if r[0] == "first" and r[1] == path and r[2] == t]
        cells.append("%.2f" % med([field(l, "ms") for l in lines]))
        boxes.append("%d/%d" % (field(lines[0], "missing"), field(lines[0], "glyphs")) if lines else "-")
    print("| %s | %s | %s |" % (t, " | ".join(cells), " / ".join(boxes)))
EOF
