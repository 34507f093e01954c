// SPDX-License-Identifier: MIT
// What a player sees over each base cell agrees with the surface in random games.
#include "rules/visibility.h"

#include <gtest/gtest.h>

#include <random>

#include "game_fixture.h"
#include "rules/end_turn.h"

namespace kolmaret {
namespace {

TEST(VisibleCell, FigureAShowsEachTiersTopRowAndRightColumn) {
  testing::RulesGame game(Layout::FigA);
  EXPECT_EQ(VisibleCell(game.state, {1, 1}), (TierCell{1, 1, 1}));
  EXPECT_EQ(VisibleCell(game.state, {6, 6}), (TierCell{1, 6, 6}));
  EXPECT_EQ(VisibleCell(game.state, {5, 3}), (TierCell{2, 5, 2}));
  EXPECT_EQ(VisibleCell(game.state, {4, 6}), (TierCell{3, 4, 4}));
  EXPECT_EQ(VisibleCell(game.state, {3, 4}), (TierCell{4, 3, 1}));
  EXPECT_EQ(VisibleCell(game.state, {1, 5}), (TierCell{5, 1, 1}));
  EXPECT_FALSE(IsVisible(game.state, {1, 1, 2}));
  EXPECT_FALSE(IsVisible(game.state, {4, 2, 2}));  // an interior is always covered
  EXPECT_FALSE(IsVisible(game.state, {5, 3, 1}));  // no such cell
}

// The surface is what the player sees, so the cell in sight over each base
// cell holds exactly the surface's code there, for every reachable stack.
TEST(VisibleCell, AgreesWithTheSurfaceInRandomGamesOfEverySetting) {
  std::mt19937 random(11);
  for (const GameSetup& settings : testing::AllSettings()) {
    for (int game = 0; game < 50; ++game) {
      GameState state;
      StartGame(state, settings);
      for (int move = 0; move < 60 && state.Winner == 0; ++move) {
        testing::PlayRandomly(state, settings, random);
        for (int row = 1; row <= kBaseSide; ++row) {
          for (int column = 1; column <= kBaseSide; ++column) {
            const TierCell cell = VisibleCell(state, {column, row});
            ASSERT_EQ(BaseCellOf(state, cell), (BaseCell{column, row}));
            ASSERT_EQ(state.Cells(cell.tier, cell.x, cell.y), state.Surface(column, row));
            ASSERT_TRUE(IsVisible(state, cell));
          }
        }
        // No cell is in sight but those: one over each base cell, the
        // covered ones and those beyond a tier's side are not.
        int visible = 0;
        for (int tier = 1; tier <= kTierCount; ++tier) {
          for (int y = 1; y <= kBaseSide; ++y) {
            for (int x = 1; x <= kBaseSide; ++x) visible += IsVisible(state, {tier, x, y}) ? 1 : 0;
          }
        }
        ASSERT_EQ(visible, kBaseSide * kBaseSide);
      }
    }
  }
}

}  // namespace
}  // namespace kolmaret
