// SPDX-License-Identifier: MIT
// The game's history: undo, redo and new moves in random games of every setting.
#include "game/game.h"

#include <gtest/gtest.h>

#include <random>

#include "rules/game_fixture.h"
#include "state/new_game.h"

namespace kolmaret {
namespace {

using testing::Placing;
using testing::Shifting;

// k moves, k undos and k redos, in random games of every setting, each
// played to its end so that undo and redo cross wins too.
TEST(GameHistory, UndoingEveryMoveGivesTheStartAndRedoingThemGivesTheEnd) {
  std::mt19937 random(99);
  int wins = 0;
  for (const GameSetup& settings : testing::AllSettings()) {
    for (int round = 0; round < 25; ++round) {
      Game game;
      game.Start(settings);
      const GameState start = game.State();
      std::vector<GameState> after{start};
      while (game.State().Winner == 0 && game.Played() < 400) {
        const std::vector<Move> legal = LegalMoves(game.State(), settings);
        const Outcome outcome = game.Play(legal[random() % legal.size()]);
        ASSERT_TRUE(outcome == Outcome::Played || outcome == Outcome::Won);
        after.push_back(game.State());
      }
      if (game.State().Winner != 0) ++wins;
      const Game end = game;
      const std::size_t k = game.Played();

      for (std::size_t n = k; n > 0; --n) {
        ASSERT_EQ(game.State(), after[n]);
        ASSERT_TRUE(game.Undo());
      }
      EXPECT_EQ(game.State(), start);
      EXPECT_FALSE(game.CanUndo());
      EXPECT_FALSE(game.Undo());
      EXPECT_EQ(game.Moves().size(), k);  // every move can still be redone

      for (std::size_t n = 1; n <= k; ++n) {
        const Outcome outcome = game.Redo();
        ASSERT_EQ(outcome, after[n].Winner != 0 ? Outcome::Won : Outcome::Played);
        ASSERT_EQ(game.State(), after[n]);
      }
      EXPECT_FALSE(game.CanRedo());
      EXPECT_EQ(game.Redo(), Outcome::Ignored);
      EXPECT_EQ(game, end);
    }
  }
  EXPECT_GT(wins, 50);
}

// Undo, then the same move, gives exactly what the move gave before: the
// optional rule's facts are restored with the board.
TEST(GameHistory, UndoThenTheSameMoveGivesTheSameState) {
  Game game;
  GameSetup settings;
  settings.RotationRule = Rotation::Allowed;
  game.Start(settings);
  ASSERT_EQ(game.Play(Shifting(3, ShiftDirection::Up)), Outcome::Played);
  ASSERT_EQ(game.Play(Placing(1, 6, 6)), Outcome::Played);
  const GameState before = game.State();
  ASSERT_TRUE(game.Undo());
  EXPECT_EQ(game.Play(Shifting(3, ShiftDirection::Down)), Outcome::Refused);  // tier 3 just moved
  EXPECT_EQ(game.Play(Placing(1, 6, 6)), Outcome::Played);
  EXPECT_EQ(game.State(), before);
}

TEST(GameHistory, ANewMoveAfterAnUndoDropsWhatCouldHaveBeenRedoneButARefusedOneDoesNot) {
  Game game;
  game.Start(GameSetup{});
  ASSERT_EQ(game.Play(Placing(1, 1, 1)), Outcome::Played);
  ASSERT_EQ(game.Play(Placing(1, 2, 1)), Outcome::Played);
  ASSERT_TRUE(game.Undo());

  EXPECT_EQ(game.Play(Placing(1, 1, 1)), Outcome::Refused);
  EXPECT_TRUE(game.CanRedo());
  EXPECT_EQ(game.Play(Placing(1, 3, 1)), Outcome::Played);
  EXPECT_FALSE(game.CanRedo());
  EXPECT_EQ(game.MoveRecord(), (std::vector<std::string>{"111", "131"}));
}

TEST(GameHistory, StartingAgainEmptiesTheHistoryAndTakesTheNewSettings) {
  Game game;
  EXPECT_FALSE(game.State().GameOn);
  EXPECT_FALSE(game.CanUndo());
  EXPECT_EQ(game.Play(Placing(1, 1, 1)), Outcome::Ignored);  // no game yet

  game.Start(GameSetup{});
  ASSERT_EQ(game.Play(Placing(1, 1, 1)), Outcome::Played);
  ASSERT_TRUE(game.Undo());
  GameSetup figB;
  figB.StartLayout = Layout::FigB;
  game.Start(figB);
  EXPECT_FALSE(game.CanUndo());
  EXPECT_FALSE(game.CanRedo());
  EXPECT_TRUE(game.Moves().empty());
  EXPECT_EQ(game.Settings(), figB);
  GameState fresh;
  StartGame(fresh, figB);
  EXPECT_EQ(game.State(), fresh);
  EXPECT_EQ(game.StartPosition(), fresh);
}

TEST(GameHistory, GoToStandsWhereThatManyUndosWould) {
  Game game;
  game.Start(GameSetup{});
  for (const Move move : testing::RedWinsOnTheTopRow()) game.Play(move);
  ASSERT_EQ(game.State().Winner, 1);
  Game undone = game;
  for (int n = 0; n < 4; ++n) undone.Undo();
  ASSERT_TRUE(game.GoTo(5));
  EXPECT_EQ(game, undone);
  EXPECT_FALSE(game.GoTo(10));
  EXPECT_EQ(game, undone);
  ASSERT_TRUE(game.GoTo(9));
  EXPECT_EQ(game.State().Winner, 1);
}

}  // namespace
}  // namespace kolmaret
