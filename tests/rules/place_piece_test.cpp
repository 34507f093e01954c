// SPDX-License-Identifier: MIT
// Placements: each cell by its index, the colour code stored, and every refusal.
#include "rules/place_piece.h"  // through Play

#include <gtest/gtest.h>

#include <functional>

#include "game_fixture.h"

namespace kolmaret {
namespace {

using testing::RulesGame;
using testing::Placing;
using testing::Shifting;

// A placement click given by tier and index. The expected column and row are 1-based, with the
// index counted row by row along the tier's side. On the base (side 6), index 11 is 11 % 6 = 5
// into row 11 / 6 = 1, giving column 6, row 2 and "162".
struct IndexCase {
  int tier;
  int index;
  int x;
  int y;
  const char* record;
};

class PlacementAtIndex : public ::testing::TestWithParam<IndexCase> {};

// The placement is the first move of a fresh game.
TEST_P(PlacementAtIndex, FillsTheCellCountedRowByRowAndRecordsIt) {
  const auto& c = GetParam();
  RulesGame game;
  // PlacingAt turns the index into the tier's column and row.
  ASSERT_EQ(game.Play(testing::PlacingAt(c.tier, c.index)), Outcome::Played);
  // The first mover's piece is expected to hold testing::kRed.
  EXPECT_EQ(game.state.Cells(c.tier, c.x, c.y), testing::kRed);
  // front(), because this placement is the only entry in the record.
  EXPECT_EQ(game.Record().front(), c.record);
  EXPECT_EQ(game.state.LastAction, Action::Placement);
}

// Tier 2 has side 5, so index 9 is column 5, row 2. Tier 5 has side 2, so index 2 is column 1, row
// 2.
INSTANTIATE_TEST_SUITE_P(Cells, PlacementAtIndex,
                         ::testing::Values(IndexCase{1, 0, 1, 1, "111"}, IndexCase{1, 5, 6, 1, "161"},
                                           IndexCase{1, 11, 6, 2, "162"}, IndexCase{1, 35, 6, 6, "166"},
                                           IndexCase{2, 9, 5, 2, "252"}, IndexCase{2, 24, 5, 5, "255"},
                                           IndexCase{3, 15, 4, 4, "344"}, IndexCase{4, 8, 3, 3, "433"},
                                           IndexCase{4, 5, 3, 2, "432"}, IndexCase{5, 2, 1, 2, "512"},
                                           IndexCase{5, 3, 2, 2, "522"}));

// A cell stores the mover's colour code from the settings, not the player number.
TEST(PlacePiece, StoresTheMoversColourCodeNotTheirNumber) {
  RulesGame game;
  // 10 and 11 differ from the player numbers 1 and 2, so a stored player number would fail the
  // checks below.
  game.settings.PlayerColour(1) = 10;
  game.settings.PlayerColour(2) = 11;
  ASSERT_TRUE(game.PlayAll({Placing(1, 1, 1), Placing(1, 2, 1)}));
  EXPECT_EQ(game.state.Cells(1, 1, 1), 10);
  EXPECT_EQ(game.state.Cells(1, 2, 1), 11);
  // The base's surface at column 2, row 1 shows the same code as the tier-1 cell placed there.
  EXPECT_EQ(game.state.Surface(2, 1), 11);
}

// A click expected to be ignored or refused: `setUp` builds the position, then tier and index give
// the cell clicked.
struct GuardCase {
  const char* name;
  // A std::function, so plain helpers, including ones that assert on their own position, can be
  // used.
  std::function<void(RulesGame&)> setUp;
  int tier;
  int index;
  Outcome outcome;
};

class PlacementGuard : public ::testing::TestWithParam<GuardCase> {};

// A click that is ignored or refused changes nothing at all: the same player
// is still to move.
TEST_P(PlacementGuard, IgnoresOrRefusesWithoutChangingTheGame) {
  const auto& c = GetParam();
  RulesGame game;
  c.setUp(game);
  const GameState before = game.state;
  EXPECT_EQ(game.Play(testing::PlacingAt(c.tier, c.index)), c.outcome);
  EXPECT_EQ(game.state, before);
}

// A default-constructed GameState, the position these cases treat as no game yet begun.
void NoGameYet(RulesGame& game) { game.state = GameState{}; }
// The fixture's own starting game, unchanged.
void Fresh(RulesGame&) {}
// Plays the fixture's winning sequence with Play and checks that player 1 has won.
void RedHasWon(RulesGame& game) {
  for (const auto& move : testing::RedWinsOnTheTopRow()) game.Play(move);
  ASSERT_EQ(game.state.Winner, 1);
}
// Red's piece on the base corner, index 35.
void RedOnTheCorner(RulesGame& game) { ASSERT_TRUE(game.PlayAll({Placing(1, 6, 6)})); }
// Blue's shift of tier 5 follows, so the refused placement on index 35 must also keep the shift as
// the last action.
void RedOnTheCornerThenAShift(RulesGame& game) {
  ASSERT_TRUE(game.PlayAll({Placing(1, 6, 6), Shifting(5, ShiftDirection::Up)}));
}

// Clicks with no game, after a win, with an index past the tier's cell count or negative, or with
// no such tier are ignored. Occupied cells and interior cells are refused. Base index 7 is (2, 2),
// tier 4 index 4 is the centre (2, 2), and tier 2 index 12 is (3, 3).
INSTANTIATE_TEST_SUITE_P(
    Clicks, PlacementGuard,
    ::testing::Values(GuardCase{"BeforeTheFirstGame", NoGameYet, 1, 0, Outcome::Ignored},
                      GuardCase{"AfterTheWinOnAnEmptyCell", RedHasWon, 1, 35, Outcome::Ignored},
                      GuardCase{"AfterTheWinOnAnOccupiedCell", RedHasWon, 1, 0, Outcome::Ignored},
                      GuardCase{"OnTheOpponentsPiece", RedOnTheCorner, 1, 35, Outcome::Refused},
                      GuardCase{"OnAPieceAfterAShiftKeepsTheShiftAsLastMove", RedOnTheCornerThenAShift, 1, 35,
                                Outcome::Refused},
                      GuardCase{"OnTheBaseInterior", Fresh, 1, 7, Outcome::Refused},
                      GuardCase{"OnTheCentreOfTierFour", Fresh, 4, 4, Outcome::Refused},
                      GuardCase{"OnTheInteriorOfTierTwo", Fresh, 2, 12, Outcome::Refused},
                      GuardCase{"IndexPastTheBase", Fresh, 1, 36, Outcome::Ignored},
                      GuardCase{"IndexPastTierFive", Fresh, 5, 4, Outcome::Ignored},
                      GuardCase{"NegativeIndex", Fresh, 3, -1, Outcome::Ignored},
                      GuardCase{"NoSuchTierBelow", Fresh, 0, 0, Outcome::Ignored},
                      GuardCase{"NoSuchTierAbove", Fresh, 6, 0, Outcome::Ignored}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kolmaret
