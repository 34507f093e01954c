#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the rules window's two pictures again:
#   wooden_set.jpg        266 × 200, the game as a wooden set, rendered from wooden_set.pov
#   board_screenshot.jpg  277 × 200, the main window after a scripted game, taken by tools/rules_screenshot
# Needs POV-Ray (Debian package povray) and ImageMagick for the first, the
# project's own build for the second. Usage: make_rules_pictures.sh [set|screenshot|all]
# KOLMARET_BUILD_DIR names a build directory to reuse; by default a private one is made and removed.
set -euo pipefail

which_pictures="${1:-all}"
rules_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_dir="$(cd "$rules_dir/../.." && pwd)"
work_dir="$(mktemp -d "${TMPDIR:-/tmp}/kolmaret-rules.XXXXXX")"
trap 'rm -rf "$work_dir"' EXIT

make_set() {
  # Rendered at four times the size and scaled down, which smooths the edges
  # and the grain better than antialiasing at the final size.
  (cd "$work_dir" && povray +I"$rules_dir/wooden_set.pov" +O"$work_dir/wooden_set.png" \
    +W1064 +H800 +A0.05 +AM2 +R3 +FN -D -V +WT2 2>"$work_dir/povray.log") ||
    { cat "$work_dir/povray.log" >&2; exit 1; }
  convert "$work_dir/wooden_set.png" -colorspace sRGB -filter Lanczos -resize '266x200!' \
    -strip -quality 92 "$rules_dir/wooden_set.jpg"
  echo "wrote $rules_dir/wooden_set.jpg"
}

make_screenshot() {
  local build_dir="${KOLMARET_BUILD_DIR:-$work_dir/build}"
  # The program embeds both pictures, so a first run needs something in their place.
  [[ -f "$rules_dir/board_screenshot.jpg" ]] || convert -size 277x200 xc:black "$rules_dir/board_screenshot.jpg"
  [[ -f "$rules_dir/wooden_set.jpg" ]] || convert -size 266x200 xc:black "$rules_dir/wooden_set.jpg"
  cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build_dir" --target rules_screenshot
  QT_QPA_PLATFORM=offscreen "$build_dir/tools/rules_screenshot/rules_screenshot" "$rules_dir/board_screenshot.jpg"
  echo "wrote $rules_dir/board_screenshot.jpg"
}

case "$which_pictures" in
  set) make_set ;;
  screenshot) make_screenshot ;;
  all) make_set; make_screenshot ;;
  *) echo "usage: $0 [set|screenshot|all]" >&2; exit 2 ;;
esac
