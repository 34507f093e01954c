// SPDX-License-Identifier: MIT
// What the learning tests share: puzzles from the tactics tables, and their positions on the rules core.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/movegen.h"
#include "engine/search.h"
#include "learn/puzzle.h"
#include "oracle/brute_force.h"
#include "oracle/tactics.h"
#include "rules/play.h"
#include "state/new_game.h"

namespace kolmaret::learn {

inline Puzzle PuzzleOf(const oracle::Tactic& tactic) {
  Puzzle puzzle;
  puzzle.id = tactic.name;
  puzzle.layout = tactic.layout;
  puzzle.rotation = tactic.rotation;
  for (const std::string_view notation : tactic.record) puzzle.moves.push_back(*ParseMove(notation).move);
  puzzle.winIn = tactic.winIn;
  // The tables keep no answer: the engine's proof gives it.
  const engine::Replay replay = engine::ReplayMoves(puzzle.layout, puzzle.rotation, puzzle.moves);
  engine::TranspositionTable table(16);
  const std::atomic<bool> stop{false};
  const engine::SearchResult proof = engine::Search(table, *replay.position, {.depth = 2 * puzzle.winIn - 1}, stop);
  EXPECT_EQ(proof.score, (engine::Score{engine::Score::Kind::Win, puzzle.winIn})) << tactic.name;
  puzzle.answer = engine::ToCoreMove(proof.best);
  return puzzle;
}

// A game on the rules core, for the brute force's verdicts.
struct CoreGame {
  GameSetup settings;
  GameState state;

  CoreGame(Layout layout, Rotation rotation, const std::vector<Move>& moves) {
    settings.StartLayout = layout;
    settings.RotationRule = rotation;
    StartGame(state, settings);
    for (const Move move : moves) PlayMove(move);
  }
  explicit CoreGame(const Puzzle& puzzle) : CoreGame(puzzle.layout, puzzle.rotation, puzzle.moves) {}

  void PlayMove(Move move) {
    const Outcome outcome = Play(state, settings, move);
    ASSERT_TRUE(outcome == Outcome::Played || outcome == Outcome::Won) << move.Notation();
  }
  CoreGame After(Move move) const {
    CoreGame next = *this;
    next.PlayMove(move);
    return next;
  }
};

// A move out of a win in two after which a search to the horizon of one of
// `plies` before it sees no win, the brute force agreeing that the win in two
// is gone.
inline Move ThrownAwayWin(const Puzzle& puzzle, const CoreGame& start, int plies) {
  const engine::Replay replay = engine::ReplayMoves(puzzle.layout, puzzle.rotation, puzzle.moves);
  for (const Move move : LegalMoves(start.state, start.settings)) {
    engine::Position after = *replay.position;
    after.Play(*engine::FromCoreMove(move));
    if (after.GameOver()) continue;
    engine::TranspositionTable table(16);
    const std::atomic<bool> stop{false};
    if (engine::Search(table, after, {.depth = plies - 1}, stop).score.kind == engine::Score::Kind::Loss) continue;
    const CoreGame next = start.After(move);
    EXPECT_FALSE(oracle::EveryReplyLoses(next.state, next.settings, 1)) << move.Notation();
    return move;
  }
  ADD_FAILURE() << "every move keeps the win";
  return puzzle.answer;
}

inline std::vector<oracle::Tactic> ForcedWinsIn(int winIn) {
  std::vector<oracle::Tactic> wins;
  for (const oracle::Tactic& tactic : oracle::ForcedWins()) {
    if (tactic.winIn == winIn) wins.push_back(tactic);
  }
  return wins;
}

}  // namespace kolmaret::learn
