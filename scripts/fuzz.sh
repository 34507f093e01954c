#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the engine's libFuzzer target with clang-14 into build-fuzz/ and runs
# it for a fixed number of inputs from the committed seed corpus.
#   scripts/fuzz.sh [RUNS [DIR]]   (default 5000 runs in build-fuzz/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5000}
dir=${2:-build-fuzz}
mkdir -p "$dir/corpus"
sources=(src/engine/evaluate.cpp src/engine/movegen.cpp src/engine/position.cpp src/engine/protocol.cpp
         src/engine/search.cpp src/engine/tt.cpp src/rules/*.cpp src/state/*.cpp tests/fuzz/protocol_fuzz.cpp)
newest=$(ls -t "${sources[@]}" src/engine/*.h src/rules/*.h src/state/*.h | head -n 1)
if [ ! -x "$dir/protocol_fuzz" ] || [ "$newest" -nt "$dir/protocol_fuzz" ]; then
  clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -pthread \
    -Isrc "${sources[@]}" -o "$dir/protocol_fuzz"
fi
# The seeds stay as committed; what the fuzzer finds goes to $dir/corpus.
"$dir/protocol_fuzz" -runs="$runs" -max_len=4096 -timeout=20 "$dir/corpus" tests/fuzz/corpus
