// SPDX-License-Identifier: MIT
// The position's defaults and tables, and the invariant check naming each broken rule.
#include "state/game_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "state/new_game.h"
#include "state/game_setup.h"
#include "state/tables.h"

namespace kolmaret {
namespace {

// DirLetters is read from index 1, so its element 0 is left out. It holds the four shift letters
// followed by the two rotation letters.
TEST(Tables, DirLettersFollowTheArrowAndRotationCaptions) {
  EXPECT_EQ(std::string(DirLetters.begin() + 1, DirLetters.end()), "ULRDLR");
  const struct {
    ShiftDirection direction;
    char letter;
  } shifts[] = {{ShiftDirection::Up, 'U'}, {ShiftDirection::Left, 'L'}, {ShiftDirection::Right, 'R'},
                {ShiftDirection::Down, 'D'}};
  for (const auto& row : shifts) EXPECT_EQ(DirLetter(row.direction), row.letter);
  // Rotations reuse the letters L and R, so a letter alone does not say whether a move is a shift
  // or a rotation.
  EXPECT_EQ(DirLetter(RotateDirection::Left), 'L');
  EXPECT_EQ(DirLetter(RotateDirection::Right), 'R');
}

// The origins are written out literally, so the test checks StartX and StartY against fixed values
// rather than against each other.
TEST(Tables, StartOriginsOfBothLayouts) {
  const struct {
    Layout layout;
    std::array<Origin, kTierCount> origins;
  } layouts[] = {
      {Layout::FigA, {{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}}},  // against the left and bottom edges
      {Layout::FigB, {{{1, 1}, {2, 2}, {2, 2}, {3, 3}, {3, 3}}}},  // lower right, upper left in turn
  };
  for (const auto& row : layouts) {
    for (int tier = 1; tier <= kTierCount; ++tier) {
      const Origin expected = row.origins[static_cast<std::size_t>(tier - 1)];
      // The layout is cast to int so that the failure message can print it.
      EXPECT_EQ(StartX(row.layout, tier), expected.x) << "layout " << static_cast<int>(row.layout) << " tier " << tier;
      EXPECT_EQ(StartY(row.layout, tier), expected.y) << "layout " << static_cast<int>(row.layout) << " tier " << tier;
    }
  }
}

TEST(Settings, DefaultsAreFigANoRotationRedAgainstBlue) {
  const GameSetup settings;
  EXPECT_EQ(settings.StartLayout, Layout::FigA);
  EXPECT_EQ(settings.RotationRule, Rotation::NotAllowed);
  // The default colours are 2 and 3. After a start, ring cells hold 1, so a player's piece is
  // never read as an empty cell.
  EXPECT_EQ(settings.PlayerColour(1), 2);
  EXPECT_EQ(settings.PlayerColour(2), 3);
}

TEST(GameStateDefaults, NoGameRunsBeforeTheFirstStart) {
  const GameState state;
  EXPECT_FALSE(state.GameOn);
  EXPECT_EQ(state.Winner, 0);
  EXPECT_EQ(state.LastAction, Action::None);
  // With no game started, there is no last action and no last tier.
  EXPECT_EQ(state.LastTier, 0);
  // Nothing is laid out yet, and that is not a broken board.
  EXPECT_EQ(CheckInvariants(state), std::nullopt);
}

// Returns a state started with default settings except for the layout.
GameState StartedGame(Layout layout) {
  GameSetup settings;
  settings.StartLayout = layout;
  GameState state;
  StartGame(state, settings);
  return state;
}

// Before the first start, and once won, moves are no longer played.
TEST(InProgress, OnlyBetweenTheStartAndTheWin) {
  const struct {
    bool started;
    int winner;
    bool inProgress;
  } cases[] = {{false, 0, false}, {true, 0, true}, {true, 1, false}, {true, 2, false}};
  for (const auto& c : cases) {
    // Winner is overwritten directly, so a started game with a winner counts as over without the
    // win being played.
    GameState state = c.started ? StartedGame(Layout::FigA) : GameState{};
    state.Winner = c.winner;
    EXPECT_EQ(InProgress(state), c.inProgress) << "started " << c.started << ", winner " << c.winner;
  }
}

TEST(CheckInvariants, AcceptsEveryNestingOfTheTiers) {
  // Each of tiers 2 to 5 may lie at offset 0 or 1 on each axis: 2^8 stacks.
  GameState state = StartedGame(Layout::FigA);
  for (int offsets = 0; offsets < 256; ++offsets) {
    for (int tier = 2; tier <= kTierCount; ++tier) {
      // Each tier uses two bits of offsets: the low bit is its x offset and the high bit its y
      // offset. For example, offsets 6 gives tier 2 y + 1 and tier 3 x + 1. Each tier is placed
      // from the one just set, so tiers must be set from 2 upward.
      const int bits = offsets >> (2 * (tier - 2));
      state.TierX(tier) = state.TierX(tier - 1) + (bits & 1);
      state.TierY(tier) = state.TierY(tier - 1) + ((bits >> 1) & 1);
    }
    EXPECT_EQ(CheckInvariants(state), std::nullopt) << "offsets " << offsets;
  }
}

TEST(CheckInvariants, AcceptsPiecesOfEveryColourOnTheRing) {
  GameState state = StartedGame(Layout::FigB);
  // These are ring cells of tiers of different sizes: the base's corner, tier 4's right edge (side
  // 3) and a tier 5 cell, where every cell is on the ring.
  state.Cells(1, 1, 1) = kFirstColourCode;
  state.Cells(4, 3, 2) = kLastColourCode;
  state.Cells(5, 2, 2) = 7;
  EXPECT_EQ(CheckInvariants(state), std::nullopt);
}

// The name becomes the test name. breakIt changes one thing on a started Fig. A board.
struct BrokenBoard {
  const char* name;
  std::function<void(GameState&)> breakIt;
};

class CheckInvariantsReports : public testing::TestWithParam<BrokenBoard> {};

TEST_P(CheckInvariantsReports, TheBrokenRule) {
  GameState state = StartedGame(Layout::FigA);
  GetParam().breakIt(state);
  const auto report = CheckInvariants(state);
  ASSERT_TRUE(report.has_value());
  // Only a non-empty report is required; its wording is not checked.
  EXPECT_FALSE(report->empty());
}

// Tier sides run from 6 down to 2. So (6, 6) lies outside tier 2, (3, 1) lies outside tier 5, (2,
// 2) is interior on tiers 1 and 4, and 0 and -1 are not accepted as ring codes.
INSTANTIATE_TEST_SUITE_P(
    Boards, CheckInvariantsReports,
    testing::Values(
        BrokenBoard{"BaseBoardMoved", [](GameState& s) { s.TierY(1) = 2; }},
        BrokenBoard{"TierTwoCellsRight", [](GameState& s) { s.TierX(3) = s.TierX(2) + 2; }},
        BrokenBoard{"TierSticksOutAbove", [](GameState& s) { s.TierY(4) = s.TierY(3) - 1; }},
        BrokenBoard{"TopTierOffBoard", [](GameState& s) { s.TierX(5) = s.TierX(4) + 2; }},
        BrokenBoard{"PieceInBaseInterior", [](GameState& s) { s.Cells(1, 2, 2) = 2; }},
        BrokenBoard{"EmptyCodeInCentreOfTierFour", [](GameState& s) { s.Cells(4, 2, 2) = 1; }},
        BrokenBoard{"CodeBeyondTopTier", [](GameState& s) { s.Cells(5, 3, 1) = 1; }},
        BrokenBoard{"CodeInLastSlotOfTierTwo", [](GameState& s) { s.Cells(2, 6, 6) = 5; }},
        BrokenBoard{"RingCellCleared", [](GameState& s) { s.Cells(3, 4, 4) = 0; }},
        BrokenBoard{"RingCodeAboveColours", [](GameState& s) { s.Cells(2, 1, 3) = kLastColourCode + 1; }},
        BrokenBoard{"NegativeRingCode", [](GameState& s) { s.Cells(1, 6, 1) = -1; }}),
    [](const testing::TestParamInfo<BrokenBoard>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kolmaret
