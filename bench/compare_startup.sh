#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of one or two builds of the game against both yardsticks, in one
# run under a fresh Xvfb: the programs take turns, one start each per round,
# so a shared machine's load falls on all of them alike.
#   bench/compare_startup.sh [-r RUNS] [-b BUILD] KOLMARET [KOLMARET_BEFORE]
# BUILD holds bench/minimal_window and bench/startup_probe (default: build).
# Prints each program's median and, for every pair, the ratio of the medians
# and the median of the rounds' own ratios. The goal: the game within 1.2 of
# the menu-bar yardstick.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=15
build=build
while getopts "r:b:" option; do
  case $option in
    r) runs=$OPTARG ;;
    b) build=$OPTARG ;;
    *) echo "usage: $0 [-r RUNS] [-b BUILD] KOLMARET [KOLMARET_BEFORE]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 [-r RUNS] [-b BUILD] KOLMARET [KOLMARET_BEFORE]" >&2
  exit 2
fi

programs=()
for program in "$@"; do programs+=("$(realpath "$program")"); done
minimal=$(realpath "$build/bench/minimal_window")
programs+=("$minimal --menus" "$minimal")

# Qt warns on every start without one; the programs need none of their own.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

echo "load before: $(uptime)"
"$(dirname "$0")/../tests/e2e/own_x_server.sh" 1280x1024x24 "$build/bench/startup_probe" "$runs" "${programs[@]}"
echo "load after:  $(uptime)"
