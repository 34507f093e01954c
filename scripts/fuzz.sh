#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds one libFuzzer target with clang-14 and runs it for a fixed number of
# inputs from its committed seed corpus (tests/fuzz/corpus/TARGET).
#   scripts/fuzz.sh TARGET [RUNS [DIR]]   TARGET: protocol, game_file, record_file, session, handshake,
#                                         engine_output, lesson_progress, puzzle_record or puzzle_file
#                                         (default 5000 runs in build-fuzz/)
# The program is built in KOLMARET_FUZZ_PROGRAMS if set (else DIR): it is the
# same whatever build runs it, so the release and sanitizer builds share one.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh protocol|game_file|record_file|session|handshake|engine_output|lesson_progress|puzzle_record|puzzle_file [RUNS [DIR]]}
runs=${2:-5000}
dir=${3:-build-fuzz}

core=(src/rules/*.cpp src/state/*.cpp)
# The engine's search and review, without its program and its thread.
engine=(src/engine/evaluate.cpp src/engine/movegen.cpp src/engine/position.cpp src/engine/review.cpp
        src/engine/search.cpp src/engine/threats.cpp src/engine/tt.cpp)
flags=()
libraries=()
case "$target" in
  protocol)
    sources=(src/engine/protocol.cpp "${engine[@]}" "${core[@]}")
    flags=(-pthread) ;;
  game_file)
    # The game file is parsed with QtCore; everything else is the Qt-free
    # core, and the engine for the types of a review kept with the game.
    sources=(src/ui/storage/file_error.cpp src/ui/storage/game_file.cpp src/ui/storage/replay.cpp
             src/game/game.cpp src/record/*.cpp "${engine[@]}" "${core[@]}")
    read -r -a flags <<<"-fPIC -pthread $(pkg-config --cflags Qt6Core)"
    read -r -a libraries <<<"$(pkg-config --libs Qt6Core)" ;;
  record_file)
    sources=(src/record/*.cpp "${core[@]}") ;;
  session)
    sources=(src/net/*.cpp src/game/*.cpp src/record/*.cpp "${core[@]}") ;;
  handshake)
    # The handshake's machine alone: no game behind it.
    sources=(src/net/handshake.cpp src/net/protocol.cpp src/net/wire.cpp) ;;
  puzzle_record)
    # The player's puzzle record, kept in the data folder.
    sources=(src/learn/glicko2.cpp src/learn/puzzle_picker.cpp "${core[@]}") ;;
  engine_output)
    # What the match tool reads from an engine program, without its pipes.
    sources=(tools/match/engine_process.cpp src/game/*.cpp src/record/*.cpp "${core[@]}")
    flags=(-Itools/match) ;;
  lesson_progress)
    # The course itself names the steps a progress file may hold.
    sources=(src/learn/lesson_progress.cpp src/learn/lessons.cpp "${core[@]}") ;;
  puzzle_file)
    # The puzzle collection: the reader and the rules core that replays it.
    sources=(src/learn/puzzle_file.cpp src/record/text_check.cpp "${core[@]}") ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
sources+=("tests/fuzz/${target}_fuzz.cpp")

programs=${KOLMARET_FUZZ_PROGRAMS:-$dir}
mkdir -p "$dir/${target}_corpus" "$programs"
program="$programs/${target}_fuzz"
newest=$(ls -t "${sources[@]}" src/*/*.h src/ui/storage/*.h tools/match/*.h | head -n 1)
# One build at a time builds a program, and it appears whole or not at all,
# so two builds' test runs may share the folder.
exec {lock}>"$programs/.${target}.lock"
flock "$lock"
if [ ! -x "$program" ] || [ "$newest" -nt "$program" ]; then
  clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all "${flags[@]}" \
    -Isrc "${sources[@]}" "${libraries[@]}" -o "$program.new"
  mv "$program.new" "$program"
fi
flock -u "$lock"
# The seeds stay as committed; what the fuzzer finds goes to its own folder.
"$program" -runs="$runs" -max_len=4096 -timeout=20 "$dir/${target}_corpus" "tests/fuzz/corpus/$target"
