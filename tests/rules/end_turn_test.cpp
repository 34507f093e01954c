// SPDX-License-Identifier: MIT
#include "rules/end_turn.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "rules/game_end.h"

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
  for (int offsets = 0; offsets < 256; ++offsets) {
    for (int tier = 2; tier <= kTierCount; ++tier) {
      const int bits = offsets >> (2 * (tier - 2));
      game.state.TierX(tier) = game.state.TierX(tier - 1) + (bits & 1);
      game.state.TierY(tier) = game.state.TierY(tier - 1) + ((bits >> 1) & 1);
    }
    ComposeSurface(game.state);
    for (int y = 1; y <= kBaseSide; ++y) {
      for (int x = 1; x <= kBaseSide; ++x) {
        int top = 1;
        for (int tier = 2; tier <= kTierCount; ++tier) {
          const int left = game.state.TierX(tier);
          const int upper = game.state.TierY(tier);
          if (x >= left && x < left + TierSide(tier) && y >= upper && y < upper + TierSide(tier)) top = tier;
        }
        const int expected = 100 * top + 10 * (x - game.state.TierX(top) + 1) + (y - game.state.TierY(top) + 1);
        ASSERT_EQ(game.state.Surface(x, y), expected) << "offsets " << offsets << " base (" << x << ", " << y << ")";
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
  EXPECT_EQ(game.state.MoveCount, 9);
  EXPECT_EQ(game.state.CurrentPlayer, 1);
  EXPECT_EQ(game.Record().size(), 9u);
}

TEST(EndTurn, AGameBeyondFiveHundredMovesIsRecordedWhole) {
  RulesGame game;
  std::vector<std::string> expected;
  // Red rocks tier 5 up and down, blue tier 4: neither blocks the other and
  // no line can form.
  const char* rocking[] = {"5Um", "4Um", "5Dm", "4Dm"};
  for (int n = 0; n < 520; ++n) {
    const int tier = n % 2 == 0 ? 5 : 4;
    const Dir direction = n % 4 < 2 ? Dir::Up : Dir::Down;
    ASSERT_EQ(game.Play(Shifting(tier, direction)), Outcome::Played) << "move " << n + 1;
    expected.emplace_back(rocking[n % 4]);
  }
  for (int i = 1; i <= 4; ++i) {
    ASSERT_EQ(game.Play(Placing(1, i, 1)), Outcome::Played);
    ASSERT_EQ(game.Play(Placing(1, 6, i + 1)), Outcome::Played);
    expected.push_back(std::to_string(101 + 10 * i));  // tier 1, column i, row 1
    expected.push_back(std::to_string(161 + i));       // tier 1, column 6, row i + 1
  }
  ASSERT_EQ(game.Play(Placing(1, 5, 1)), Outcome::Won);
  expected.emplace_back("151");

  EXPECT_EQ(game.state.MoveCount, 529);
  std::string file = "529\r\n";
  for (const auto& record : expected) file += "\"" + record + "\"\r\n";
  EXPECT_EQ(RecordFileText(game.moves), file);
}

}  // namespace
}  // namespace kolmaret
