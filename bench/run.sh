#!/usr/bin/env bash
# Builds the benchmarks into build/ and runs them: the core's moves, a click
# until its picture shows, a network move until the other window shows it,
# the board's warm and cold frames, start-up against
# the two minimal Qt windows, and the engine's speed. The level ladder (bench/level_ladder.sh, matches
# of kolmaret-match) takes many minutes and is run by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
ensure_packages
build_project build -DCMAKE_BUILD_TYPE=Release
cmake --build build --target benchmarks

echo "== Core moves (Google Benchmark)"
build/bench/core_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

echo "== Click to picture (QBENCHMARK, offscreen)"
QT_QPA_PLATFORM=offscreen build/bench/click_bench -median 9

echo "== A network move until the other window shows it; the host's click under a flood (offscreen, loopback)"
# In a network of its own with only loopback in it: nothing it sends leaves the machine.
tests/support/private_network.sh env QT_QPA_PLATFORM=offscreen build/bench/net_bench

echo "== The painted board at 3840 x 2160 device pixels (QBENCHMARK, offscreen, scale 2)"
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 build/bench/board_bench -median 9 FullRepaint WindowRepaint AnimationFrame

echo "== The board's cold frames (offscreen, scale 2)"
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 build/bench/board_bench ColdFrames

echo "== Start-up under Xvfb against the menu-bar and the bare window, 10 rounds"
bench/compare_startup.sh -r 10 build/kolmaret

echo "== Engine: perft, search speed, level 5 on forced wins, the threat search (Google Benchmark)"
build/bench/engine_bench

echo "== Puzzles: opening one and answering a move (Google Benchmark)"
build/bench/learn_bench
