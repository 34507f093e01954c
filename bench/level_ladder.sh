#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The level ladder: level L against level L - 1, for L from 2 to 5, each
# pairing a match of kolmaret-match with the engine program on both sides.
#   bench/level_ladder.sh [GAMES] [LEVEL5_MS] [FIRST_PAIRING]
# 60 games a pairing by default, level 5 thinking 500 ms a move. The levels
# are deterministic, so each pair of games opens with two random moves of its
# own. The games are kept in build/bench/ladder/, one folder a pairing.
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-60}
level5_ms=${2:-500}
first_pairing=${3:-2}
cmake --build build --target kolmaret-match kolmaret-engine
engine=build/kolmaret-engine
concurrency=$(( $(nproc) < 2 ? 1 : 2 ))
for higher in $(seq "$first_pairing" 5); do
  lower=$(( higher - 1 ))
  # Level 5 is a time limit alone: at LEVEL5_MS it is `go movetime`,
  # and, as in the window, on the machine's cores (at most 8).
  if (( higher == 5 )); then
    stronger=(--movetime-a "$level5_ms" --threads-a "$(( $(nproc) < 8 ? $(nproc) : 8 ))")
  else
    stronger=(--level-a "$higher")
  fi
  echo "== level $higher against level $lower"
  build/kolmaret-match "$engine" "$engine" --games "$games" "${stronger[@]}" --level-b "$lower" \
    --opening-plies 2 --concurrency "$concurrency" --out "build/bench/ladder/level${higher}_level${lower}"
done
