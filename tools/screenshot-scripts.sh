#!/usr/bin/env bash
# Opens two panels written in other scripts with the real knobwork on a
# private Xvfb and writes a picture of each, for a look by eye: cjk.png
# (Chinese, Japanese and Korean in a label, a field, a menu, a check box and
# a button) and rtl.png (the same in Arabic, with Hebrew in a label and a
# menu item). Nothing is typed or pressed; the answers are thrown away.
#   tools/screenshot-scripts.sh [OUT_DIR [BUILD_DIR [DPI]]]
# (defaults: BUILD_DIR/screenshots, build). With DPI the server's Xft.dpi
# resource is set to it first (xrdb, x11-xserver-utils).
# Needs ImageMagick's import, xdotool, xvfb and the fonts of tools/setup.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${2:-$root/build}")
out=$(realpath -m "${1:-$build/screenshots}")
dpi=${3:-}

. "$root/tools/screenshot-prepare.sh"
screenshot_prepare "$root" "$build" knobwork
mkdir -p "$out"

cjk='{title: 設定, width: 260, div: 70,
  label: 名前とことばを選んでください。,
  textcontrol: {label: 名前, init: 山田太郎},
  menu: {items: [日本語, 中文, 한국어], init: 1},
  checkbox: {label: 次回も使う ★, init: on},
  button: 適用}'
rtl='{title: إعدادات, width: 260, div: 70,
  label: اختر اسمك ولغتك من فضلك.,
  label: שלום עולם 2024,
  textcontrol: {label: الاسم, init: محمد علي},
  menu: {items: [العربية, עברית, English], init: 1},
  checkbox: {label: تذكرني, init: on},
  button: تطبيق}'

exec "$root/tools/with-xvfb.sh" bash -c '
  set -euo pipefail
  . "$1"
  knobwork=$2 out=$3 dpi=$4
  [ -z "$dpi" ] || echo "Xft.dpi: $dpi" | xrdb -merge
  screenshot_panel "$out/cjk.png" "$knobwork" "$5"
  screenshot_panel "$out/rtl.png" "$knobwork" "$6"
' screenshots "$root/tools/screenshot-prepare.sh" "$build/shell/knobwork" "$out" "$dpi" "$cjk" "$rtl"
