#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes docs/resized_window.png again: the main window resized to 1400 × 760
# after the scripted game of tools/rules_screenshot, with its marks.
# KOLMARET_BUILD_DIR names the build directory to use (default: build).
set -euo pipefail
docs_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_dir="$(cd "$docs_dir/.." && pwd)"
build_dir="${KOLMARET_BUILD_DIR:-$source_dir/build}"
cmake --build "$build_dir" --target rules_screenshot
# Settings of a folder of its own, so the player's choices play no part.
settings_dir="$(mktemp -d "${TMPDIR:-/tmp}/kolmaret-shot.XXXXXX")"
trap 'rm -rf "$settings_dir"' EXIT
XDG_CONFIG_HOME="$settings_dir" QT_QPA_PLATFORM=offscreen \
  "$build_dir/tools/rules_screenshot/rules_screenshot" --window 1400x760 "$docs_dir/resized_window.png"
echo "wrote $docs_dir/resized_window.png"
