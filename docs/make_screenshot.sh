#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the README's pictures again, from the scripted game of
# tools/rules_screenshot: docs/resized_window.png, the main window resized to
# 1400 × 760 with its marks, and docs/reviewed_game.png, the same game
# reviewed, a faulted move's better move shown and the move list beside it.
# KOLMARET_BUILD_DIR names the build directory to use (default: build).
set -euo pipefail
docs_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_dir="$(cd "$docs_dir/.." && pwd)"
build_dir="${KOLMARET_BUILD_DIR:-$source_dir/build}"
cmake --build "$build_dir" --target rules_screenshot
# Settings of a folder of their own, so the player's choices play no part.
settings_dir="$(mktemp -d "${TMPDIR:-/tmp}/kolmaret-shot.XXXXXX")"
trap 'rm -rf "$settings_dir"' EXIT
shoot() {
  XDG_CONFIG_HOME="$settings_dir" QT_QPA_PLATFORM=offscreen \
    "$build_dir/tools/rules_screenshot/rules_screenshot" "$@"
  echo "wrote ${*: -1}"
}
shoot --window 1400x760 "$docs_dir/resized_window.png"
shoot --reviewed "$docs_dir/reviewed_game.png"
