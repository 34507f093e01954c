#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Rebuilds the asset generator in a private build dir and rewrites the files under assets/.
set -euo pipefail

assets_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build_dir="$(mktemp -d "${TMPDIR:-/tmp}/kolmaret-assets.XXXXXX")"
trap 'rm -rf "$build_dir"' EXIT

cmake -S "$assets_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --target make_assets
QT_QPA_PLATFORM=offscreen "$build_dir/make_assets" "$assets_dir"
echo "assets written to $assets_dir"
