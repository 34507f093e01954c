// SPDX-License-Identifier: MIT
// The end of every move: the surface composed from the stack, the turn passed or the game won.
#include "rules/end_turn.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace kolmaret {
namespace {

using testing::RulesGame;
using testing::Placing;
using testing::Rotating;
using testing::Shifting;
using Dir = ShiftDirection;

// Marks every slot of every tier with its own number: ring cells positive,
// interior cells negative, so the surface shows which cell lies on top.
void MarkEveryCell(GameState& state) {
  for (int tier = 1; tier <= kTierCount; ++tier) {
    const int side = TierSide(tier);
    for (int y = 1; y <= side; ++y) {
      for (int x = 1; x <= side; ++x) {
        // A tier's mark encodes the tier and the cell's place within it, e.g. tier 3 cell (2, 4)
        // holds 324, or -324 if that cell lay inside the tier's ring.
        const int mark = 100 * tier + 10 * x + y;
        const bool interior = x > 1 && x < side && y > 1 && y < side;
        state.Cells(tier, x, y) = interior ? -mark : mark;
      }
    }
  }
}

TEST(ComposeSurface, ShowsTheTopmostTierCellOverEveryBaseCellForEveryNesting) {
  RulesGame game;
  MarkEveryCell(game.state);
  // The 256 values give two bits to each of tiers 2 to 5: the low bit adds 1 to x and the high bit
  // adds 1 to y past the tier below; e.g. offsets 6 moves tier 2 one row down and tier 3 one
  // column right of tier 2.
  for (int offsets = 0; offsets < 256; ++offsets) {
    for (int tier = 2; tier <= kTierCount; ++tier) {
      const int bits = offsets >> (2 * (tier - 2));
      game.state.TierX(tier) = game.state.TierX(tier - 1) + (bits & 1);
      game.state.TierY(tier) = game.state.TierY(tier - 1) + ((bits >> 1) & 1);
    }
    ComposeSurface(game.state);
    for (int y = 1; y <= kBaseSide; ++y) {
      for (int x = 1; x <= kBaseSide; ++x) {
        // Tier 1 covers every base cell, so the last covering tier in this upward walk is the
        // topmost, and expected is that tier's mark at the cell's position relative to the tier's
        // origin.
        int top = 1;
        for (int tier = 2; tier <= kTierCount; ++tier) {
          const int left = game.state.TierX(tier);
          const int upper = game.state.TierY(tier);
          if (x >= left && x < left + TierSide(tier) && y >= upper && y < upper + TierSide(tier)) top = tier;
        }
        const int expected = 100 * top + 10 * (x - game.state.TierX(top) + 1) + (y - game.state.TierY(top) + 1);
        ASSERT_EQ(game.state.Surface(x, y), expected) << "offsets " << offsets << " base (" << x << ", " << y << ")";
        // Every ring mark is positive, so this fails whenever a composed cell comes from a tier's
        // interior.
        ASSERT_GT(game.state.Surface(x, y), 0) << "an interior cell shows at (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(EndTurn, TierTwoOnTheSecondColumnAndRowShowsItsCornerThere) {
  RulesGame game(Layout::FigB);  // tier 2 at (2, 2)
  // Moving tier 3 off tier 2's upper-left corner uncovers it.
  ASSERT_TRUE(game.PlayAll({Shifting(3, Dir::Right), Placing(2, 1, 1)}));
  EXPECT_EQ(game.state.Surface(2, 2), testing::kBlue);
  EXPECT_EQ(game.state.Surface(1, 1), 1);  // the base's own corner, still empty
}

TEST(EndTurn, SurfaceHoldsOnlyEmptyAndColourCodesAfterAMove) {
  for (Layout layout : {Layout::FigA, Layout::FigB}) {
    RulesGame game(layout);
    ASSERT_TRUE(game.PlayAll({Placing(1, 1, 1), Rotating(4, RotateDirection::Right)}));
    int pieces = 0;
    for (int y = 1; y <= kBaseSide; ++y) {
      for (int x = 1; x <= kBaseSide; ++x) {
        const int code = game.state.Surface(x, y);
        EXPECT_TRUE(code == kEmptyCode || IsColourCode(code)) << "(" << x << ", " << y << ") holds " << code;
        // Exactly one red piece must remain after tier 4 turns, in both layouts, so the turn may
        // neither lose nor copy red's piece.
        pieces += code == testing::kRed;
      }
    }
    EXPECT_EQ(pieces, 1);
  }
}

TEST(EndTurn, PassesTheTurnAndCountsEveryKindOfMove) {
  RulesGame game;
  const Move moves[] = {Placing(1, 6, 1), Shifting(2, Dir::Up), Rotating(5, RotateDirection::Left),
                                 Placing(3, 4, 4), Rotating(2, RotateDirection::Right)};
  int made = 0;
  for (const auto& move : moves) {
    ASSERT_EQ(game.Play(move), Outcome::Played) << "move " << made + 1;
    ++made;
    // MoveCount is the number of the next move, starting at 1, so after `made` moves it is made +
    // 1; after an odd count it is player 2's turn.
    EXPECT_EQ(game.state.MoveCount, made + 1);
    EXPECT_EQ(game.state.CurrentPlayer, made % 2 == 1 ? 2 : 1) << "after move " << made;
    EXPECT_EQ(game.Record().size(), static_cast<std::size_t>(made));
  }
}

TEST(EndTurn, TheWinningMoveKeepsItsNumberAndItsPlayer) {
  RulesGame game;
  auto moves = testing::RedWinsOnTheTopRow();
  const auto winning = moves.back();
  moves.pop_back();
  ASSERT_TRUE(game.PlayAll(moves));
  EXPECT_EQ(game.Play(winning), Outcome::Won);
  EXPECT_EQ(game.state.Winner, 1);
  // A win does not advance the counter or pass the turn: MoveCount stays at 9 and player 1 stays
  // current, while the record still takes the ninth move.
  EXPECT_EQ(game.state.MoveCount, 9);
  EXPECT_EQ(game.state.CurrentPlayer, 1);
  EXPECT_EQ(game.Record().size(), 9u);
}

}  // namespace
}  // namespace kolmaret
