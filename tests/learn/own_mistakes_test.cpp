// SPDX-License-Identifier: MIT
// A player's missed wins in a reviewed game become puzzles that prove.
#include "learn/own_mistakes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "learn/puzzle_solving.h"
#include "learn_fixture.h"

namespace kolmaret::learn {
namespace {

// The review's search: wins of two own moves seen, no time bound.
constexpr int kReviewDepth = 4;

engine::Review Reviewed(Layout layout, Rotation rotation, const std::vector<Move>& moves) {
  engine::Review review{layout, rotation, moves, {}};
  const std::atomic<bool> stop{false};
  EXPECT_EQ(engine::RunReview(review, {.movetimeMs = 0, .depth = kReviewDepth}, stop), engine::ReviewOutcome::Done);
  return review;
}

// A game that walks out of a win in two: the winner's list gets that
// position with its answer, which proves as a puzzle; every candidate is
// the player's own, and the other player's list does not have it.
TEST(MissedWinPuzzles, AReviewedGamesMissedWinBecomesAPuzzleOfItsPlayer) {
  const Puzzle win = PuzzleOf(ForcedWinsIn(2).front());
  const CoreGame start(win);
  std::vector<Move> game = win.moves;
  game.push_back(ThrownAwayWin(win, start, kReviewDepth + 1));
  const engine::Review review = Reviewed(win.layout, win.rotation, game);
  const int winner = static_cast<int>(win.moves.size() % 2);

  const std::vector<Puzzle> own = MissedWinPuzzles(review, winner);
  const auto missed = std::find_if(own.begin(), own.end(), [&](const Puzzle& p) { return p.moves == win.moves; });
  ASSERT_NE(missed, own.end());
  EXPECT_EQ(missed->winIn, 2);
  EXPECT_EQ(missed->answer, win.answer);  // the only winning first move there
  EXPECT_EQ(missed->id, OwnPuzzleId(win));
  const PuzzleAttempt::Opened opened = PuzzleAttempt::Open(*missed, PuzzleAttempt::Check::Prove);
  EXPECT_TRUE(opened.attempt) << opened.error;

  for (const int player : {0, 1}) {
    for (const Puzzle& puzzle : MissedWinPuzzles(review, player)) {
      EXPECT_EQ(static_cast<int>(puzzle.moves.size() % 2), player);
      EXPECT_EQ(puzzle.id.substr(0, 4), "own-");
      EXPECT_TRUE(PuzzleAttempt::Open(puzzle).attempt) << puzzle.id;
    }
  }
  const std::vector<Puzzle> theirs = MissedWinPuzzles(review, 1 - winner);
  EXPECT_TRUE(std::none_of(theirs.begin(), theirs.end(), [&](const Puzzle& p) { return p.moves == win.moves; }));

  // A review read back with a better move that is no move there gives no puzzle.
  const engine::Replay there = engine::ReplayMoves(win.layout, win.rotation, win.moves);
  std::uint8_t code = 0;
  while (engine::IsLegal(*there.position, engine::Move::FromCode(code))) ++code;
  engine::Review damaged = review;
  damaged.positions[win.moves.size()].move.better = engine::Move::FromCode(code);
  const std::vector<Puzzle> kept = MissedWinPuzzles(damaged, winner);
  EXPECT_TRUE(std::none_of(kept.begin(), kept.end(), [&](const Puzzle& p) { return p.moves == win.moves; }));
}

}  // namespace
}  // namespace kolmaret::learn
