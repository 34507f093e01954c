// SPDX-License-Identifier: MIT
// A new game on either layout: rings emptied, tiers laid out, player 1 to open.
#include "state/new_game.h"

#include <gtest/gtest.h>

#include "rules/play.h"
#include "state/tables.h"

namespace kolmaret {
namespace {

struct LayoutCase {
  Layout layout;
  std::array<Origin, kTierCount> origins;
};

// The fixture sets the layout in its constructor from GetParam, so each test only has to call
// StartGame.
class NewGameSetUp : public testing::TestWithParam<LayoutCase> {
 protected:
  NewGameSetUp() { settings.StartLayout = GetParam().layout; }
  GameSetup settings;
  GameState state;
};

TEST_P(NewGameSetUp, EmptiesEveryRingAndNothingElse) {
  StartGame(state, settings);
  // A ring of side s has 4(s - 1) cells. So tier 1 with side 6 has 20, and tier 5 with side 2 has
  // 4.
  const int ringCells[kTierCount] = {20, 16, 12, 8, 4};
  int all = 0;
  for (int tier = 1; tier <= kTierCount; ++tier) {
    // For example, tier 3 has side 4, covering (1..4, 1..4).
    const int side = kBaseSide + 1 - tier;
    int empty = 0;
    for (int y = 1; y <= kBaseSide; ++y) {
      for (int x = 1; x <= kBaseSide; ++x) {
        const int code = state.Cells(tier, x, y);
        const bool outside = x > side || y > side;
        // For side 2, no cell satisfies both bounds, so tier 5 has no interior.
        const bool interior = !outside && x > 1 && x < side && y > 1 && y < side;
        if (outside || interior) {
          EXPECT_EQ(code, 0) << "tier " << tier << " (" << x << ", " << y << ")";
        } else {
          // After a start, ring cells hold 1, while cells outside the tier or in its interior hold
          // 0.
          EXPECT_EQ(code, 1) << "tier " << tier << " (" << x << ", " << y << ")";
          ++empty;
        }
      }
    }
    EXPECT_EQ(empty, ringCells[tier - 1]) << "tier " << tier;
    all += empty;
  }
  EXPECT_EQ(all, 60);
  EXPECT_EQ(state.Cells(4, 2, 2), 0);  // tier 4's only interior cell
}

TEST_P(NewGameSetUp, ClearsTheSurfaceUntilTheFirstMove) {
  StartGame(state, settings);
  for (int y = 1; y <= kBaseSide; ++y) {
    // The surface starts at 0 rather than the ring's 1.
    for (int x = 1; x <= kBaseSide; ++x) EXPECT_EQ(state.Surface(x, y), 0) << "(" << x << ", " << y << ")";
  }
}

TEST_P(NewGameSetUp, LaysTheTiersOutAsTheLayoutSays) {
  StartGame(state, settings);
  for (int tier = 1; tier <= kTierCount; ++tier) {
    const Origin expected = GetParam().origins[static_cast<std::size_t>(tier - 1)];
    EXPECT_EQ(state.TierX(tier), expected.x) << "tier " << tier;
    EXPECT_EQ(state.TierY(tier), expected.y) << "tier " << tier;
  }
  // The laid-out stack must also pass the invariant check.
  EXPECT_EQ(CheckInvariants(state), std::nullopt);
}

TEST_P(NewGameSetUp, PlayerOneOpensMoveOne) {
  StartGame(state, settings);
  EXPECT_TRUE(state.GameOn);
  EXPECT_EQ(state.Winner, 0);
  EXPECT_EQ(state.CurrentPlayer, 1);
  // Move numbering starts at 1.
  EXPECT_EQ(state.MoveCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, NewGameSetUp,
    testing::Values(LayoutCase{Layout::FigA, {{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}}},
                    LayoutCase{Layout::FigB, {{{1, 1}, {2, 2}, {2, 2}, {3, 3}, {3, 3}}}}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
      return std::string(info.param.layout == Layout::FigA ? "FigA" : "FigB");
    });

// A game with moves on the board and blue to move is restarted on Fig. B.
TEST(NewGameRestart, AbandonsTheGameUnderWayAndTakesTheNewSettings) {
  GameSetup settings;  // fig. A
  GameState state;
  StartGame(state, settings);
  ASSERT_EQ(Play(state, settings, Move::Placement(1, 1, 1)), Outcome::Played);  // red at (1, 1) of the base
  // A shift takes a turn like a placement, so red places again next.
  ASSERT_EQ(Play(state, settings, Move::Shift(2, ShiftDirection::Up)), Outcome::Played);  // tier 2 up, the stack along
  ASSERT_EQ(Play(state, settings, Move::Placement(5, 2, 2)), Outcome::Played);  // red on tier 5
  ASSERT_EQ(state.CurrentPlayer, 2);

  settings.StartLayout = Layout::FigB;
  StartGame(state, settings);

  GameState fresh;
  StartGame(fresh, settings);
  // Each part is compared on its own first, so a failure points to the part that survived the
  // restart.
  EXPECT_EQ(state.Cells, fresh.Cells);
  EXPECT_EQ(state.Surface, fresh.Surface);
  EXPECT_EQ(state.TierX, fresh.TierX);
  EXPECT_EQ(state.TierY, fresh.TierY);
  EXPECT_EQ(state.CurrentPlayer, 1);
  EXPECT_EQ(state.MoveCount, 1);
  EXPECT_EQ(state.Winner, 0);
  EXPECT_EQ(state, fresh);  // nothing of the abandoned game lingers
  // The new game is playable from its first move.
  EXPECT_EQ(Play(state, settings, Move::Placement(1, 1, 1)), Outcome::Played);
}

// Red fills (1..5, 1) while blue's column stops at four, so red's fifth placement wins. After
// that, (6, 1) is ignored until the restart.
TEST(NewGameRestart, AfterAWinAcceptsMovesAgain) {
  GameSetup settings;
  GameState state;
  StartGame(state, settings);
  // Red fills the base's top row, blue answers on its right column.
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(Play(state, settings, Move::Placement(1, i + 1, 1)), Outcome::Played);
    ASSERT_EQ(Play(state, settings, Move::Placement(1, 6, i + 2)), Outcome::Played);
  }
  ASSERT_EQ(Play(state, settings, Move::Placement(1, 5, 1)), Outcome::Won);
  ASSERT_EQ(Play(state, settings, Move::Placement(1, 6, 1)), Outcome::Ignored);

  StartGame(state, settings);
  EXPECT_EQ(state.Winner, 0);
  // The restart cleared the red piece from (1, 1).
  EXPECT_EQ(state.Cells(1, 1, 1), 1);
  EXPECT_EQ(Play(state, settings, Move::Placement(1, 6, 1)), Outcome::Played);
  // The placement was played, so the turn passed to player 2.
  EXPECT_EQ(state.CurrentPlayer, 2);
}

}  // namespace
}  // namespace kolmaret
