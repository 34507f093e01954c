// SPDX-License-Identifier: MIT
// A puzzle's proof on the rules core: the tactics tables' wins, one too long, one not unique, one wrong.
#include "oracle/puzzle_proof.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <vector>

#include "engine/position.h"
#include "engine/search.h"
#include "oracle/brute_force.h"
#include "oracle/tactics.h"
#include "rules/play.h"
#include "state/new_game.h"

namespace kolmaret::oracle {
namespace {

struct Reached {
  GameSetup settings;
  std::vector<Move> moves;
  GameState state;
};

Reached FromTactic(const Tactic& t) {
  Reached setup;
  setup.settings.StartLayout = t.layout;
  setup.settings.RotationRule = t.rotation;
  StartGame(setup.state, setup.settings);
  for (const std::string_view notation : t.record) {
    setup.moves.push_back(*ParseMove(notation).move);
    Play(setup.state, setup.settings, setup.moves.back());
  }
  return setup;
}

// The engine's choice, which the proof must not take on trust.
Move EngineMove(const Reached& setup, int winIn) {
  engine::Position position = engine::Position::Start(setup.settings.StartLayout, setup.settings.RotationRule);
  for (const Move move : setup.moves) position.Play(*engine::FromCoreMove(move));
  const std::atomic<bool> stop{false};
  return engine::ToCoreMove(engine::Search(position, engine::Limits{.depth = 2 * winIn - 1}, stop).best);
}

// Every first move that wins within `winIn`, by the brute force alone.
std::vector<Move> WinningFirstMoves(const Reached& setup, int winIn) {
  std::vector<Move> wins;
  for (const Move move : LegalMoves(setup.state, setup.settings)) {
    GameState next = setup.state;
    Play(next, setup.settings, move);
    if (MoverWins(setup.state, next) || (next.Winner == 0 && winIn > 1 && EveryReplyLoses(next, setup.settings, winIn - 1))) {
      wins.push_back(move);
    }
  }
  return wins;
}

class ForcedWinPuzzle : public testing::TestWithParam<Tactic> {};

// Each table's exact win is a puzzle exactly when its winning first move is
// the only one; stated one move longer it has a shorter win, one shorter
// the answer fails.
TEST_P(ForcedWinPuzzle, ProvenExactlyWhenTheWinningMoveIsUnique) {
  const Tactic& t = GetParam();
  const Reached setup = FromTactic(t);
  const Move answer = EngineMove(setup, t.winIn);
  const std::vector<Move> wins = WinningFirstMoves(setup, t.winIn);
  ASSERT_NE(std::find(wins.begin(), wins.end(), answer), wins.end());

  const PuzzleProof proof = ProvePuzzle(setup.settings, setup.moves, t.winIn, answer);
  if (wins.size() == 1) {
    EXPECT_EQ(proof.verdict, PuzzleVerdict::Proven);
    EXPECT_FALSE(proof.otherWin);
  } else {
    EXPECT_EQ(proof.verdict, PuzzleVerdict::AnotherMoveWins);
    ASSERT_TRUE(proof.otherWin);
    EXPECT_NE(*proof.otherWin, answer);
    EXPECT_NE(std::find(wins.begin(), wins.end(), *proof.otherWin), wins.end());
  }
  EXPECT_GT(proof.played, 0u);
  std::cout << t.name << ": " << wins.size() << " winning first moves, proof played " << proof.played << " positions\n";

  EXPECT_EQ(ProvePuzzle(setup.settings, setup.moves, t.winIn + 1, answer).verdict, PuzzleVerdict::ShorterWin);
  EXPECT_EQ(ProvePuzzle(setup.settings, setup.moves, t.winIn - 1, answer).verdict, PuzzleVerdict::AnswerFails);
}

INSTANTIATE_TEST_SUITE_P(Tables, ForcedWinPuzzle, testing::ValuesIn(ForcedWins()),
                         [](const testing::TestParamInfo<Tactic>& info) { return std::string(info.param.name); });

TEST(PuzzleProof, UnplayableMovesAndAFailingAnswerAreRefused) {
  const Reached setup = FromTactic(ForcedWins().front());
  std::vector<Move> twice = {Move::Placement(1, 1, 1), Move::Placement(1, 1, 1)};
  EXPECT_EQ(ProvePuzzle(setup.settings, twice, 1, Move::Placement(1, 2, 1)).verdict, PuzzleVerdict::Unplayable);
  GameSetup rotation = setup.settings;
  rotation.RotationRule = Rotation::NotAllowed;
  EXPECT_EQ(ProvePuzzle(rotation, std::vector<Move>{Move::Rotation(2, RotateDirection::Left)}, 1, Move::Placement(1, 1, 1)).verdict,
            PuzzleVerdict::Unplayable);
  // A legal move that is no win at all.
  const std::vector<Move> legal = LegalMoves(setup.state, setup.settings);
  const std::vector<Move> wins = WinningFirstMoves(setup, ForcedWins().front().winIn);
  const auto loser = std::find_if(legal.begin(), legal.end(), [&](Move m) { return std::find(wins.begin(), wins.end(), m) == wins.end(); });
  ASSERT_NE(loser, legal.end());
  EXPECT_EQ(ProvePuzzle(setup.settings, setup.moves, ForcedWins().front().winIn, *loser).verdict, PuzzleVerdict::AnswerFails);
}

}  // namespace
}  // namespace kolmaret::oracle
