// SPDX-License-Identifier: MIT
// libFuzzer target for the puzzle collection reader: any bytes give puzzles
// or an error, never both; every puzzle read replays from the start with its
// answer legal, and the collection written back reads to the same puzzles.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "learn/puzzle_file.h"
#include "rules/play.h"
#include "state/new_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kolmaret;
  const learn::PuzzleFileRead read = learn::ReadPuzzleFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (read.error.has_value() && !read.puzzles.empty()) std::abort();
  if (read.error) {
    if (read.error->line < 0 || learn::Describe(*read.error).empty()) std::abort();
    return 0;
  }
  std::set<std::string> ids;
  for (const learn::Puzzle& puzzle : read.puzzles) {
    if (!ids.insert(puzzle.id).second || puzzle.winIn < learn::kMinWinIn || puzzle.winIn > learn::kMaxWinIn) std::abort();
    GameSetup settings;
    settings.StartLayout = puzzle.layout;
    settings.RotationRule = puzzle.rotation;
    GameState state;
    StartGame(state, settings);
    for (const Move move : puzzle.moves) {
      if (Play(state, settings, move) != Outcome::Played) std::abort();
    }
    const Outcome answer = Play(state, settings, puzzle.answer);
    if (answer != Outcome::Played && answer != Outcome::Won) std::abort();
  }
  const learn::PuzzleFileRead again = learn::ReadPuzzleFile(learn::PuzzleFileText(read.puzzles));
  if (again.error || again.puzzles != read.puzzles) std::abort();
  return 0;
}
