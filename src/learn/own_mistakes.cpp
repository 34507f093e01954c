// SPDX-License-Identifier: MIT
// A player's own missed wins, found by a game's review, as puzzle candidates.
#include "learn/own_mistakes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "engine/movegen.h"

namespace kolmaret::learn {

std::string OwnPuzzleId(const Puzzle& puzzle) {
  // FNV-1a over the setting and the record's notation: stable from run to run.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const auto mix = [&hash](std::string_view bytes) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  };
  mix(puzzle.layout == Layout::FigA ? "A" : "B");
  mix(puzzle.rotation == Rotation::Allowed ? "r" : "-");
  for (const Move move : puzzle.moves) mix(move.Notation());
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return "own-" + std::string(digits);
}

std::vector<Puzzle> MissedWinPuzzles(const engine::Review& review, int player) {
  std::vector<Puzzle> puzzles;
  engine::Position position = engine::Position::Start(review.layout, review.rotation);
  const std::size_t judged = std::min(review.positions.size(), review.moves.size());
  for (std::size_t k = 0; k < judged; ++k) {
    const engine::MoveJudgement& judgement = review.positions[k].move;
    if (judgement.kind == engine::Judgement::MissedWin && position.SideToMove() == player &&
        judgement.winIn >= kMinWinIn && judgement.winIn <= kMaxWinIn && engine::IsLegal(position, judgement.better)) {
      Puzzle puzzle;
      puzzle.layout = review.layout;
      puzzle.rotation = review.rotation;
      puzzle.moves.assign(review.moves.begin(), review.moves.begin() + static_cast<std::ptrdiff_t>(k));
      puzzle.winIn = judgement.winIn;
      puzzle.answer = engine::ToCoreMove(judgement.better);
      puzzle.id = OwnPuzzleId(puzzle);
      puzzles.push_back(std::move(puzzle));
    }
    // A review is kept with its game and read back: its moves are checked as it goes.
    const std::optional<engine::Move> move = engine::FromCoreMove(review.moves[k]);
    if (!move || !engine::IsLegal(position, *move)) break;
    position.Play(*move);
    if (position.GameOver()) break;
  }
  return puzzles;
}

}  // namespace kolmaret::learn
