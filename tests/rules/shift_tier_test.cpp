// SPDX-License-Identifier: MIT
// Shifts: each arrow on both layouts, the nesting rule, and a shift that makes a five.
#include "rules/shift_tier.h"

#include <gtest/gtest.h>

#include <optional>

#include "game_fixture.h"
#include "rules/end_turn.h"

namespace kolmaret {
namespace {

using testing::RulesGame;
using testing::Origins;
using testing::Placing;
using testing::Rotating;
using testing::Shifting;
using Dir = ShiftDirection;

// One parameter row: the layout to start from, the shift to play, the tier origins expected
// afterwards, and the single record entry expected when the shift is played.
struct ArrowCase {
  Layout layout;
  Move shift;
  std::optional<Origins> after;  // none: the nesting rule refuses
  const char* record;
};

class ArrowOnAFreshBoard : public ::testing::TestWithParam<ArrowCase> {};

// On refusal the whole state must compare equal to the copy taken before the move. On success, the
// origins, the one-entry record, the last action and the invariant check are all compared, so a
// shift that moves the right tiers but leaves a broken stack still fails.
TEST_P(ArrowOnAFreshBoard, MovesTheTierAndTheStackAboveOrIsRefused) {
  const auto& c = GetParam();
  RulesGame game(c.layout);
  const GameState before = game.state;
  const Outcome outcome = game.Play(c.shift);
  if (!c.after) {
    EXPECT_EQ(outcome, Outcome::Refused);
    EXPECT_EQ(game.state, before);
    return;
  }
  EXPECT_EQ(outcome, Outcome::Played);
  EXPECT_EQ(game.TierOrigins(), *c.after);
  // A fresh game has no earlier moves, so the record holds exactly this shift's entry.
  EXPECT_EQ(game.Record(), std::vector<std::string>{c.record});
  EXPECT_EQ(game.state.LastAction, Action::Shift);
  // Cells are kept in each tier's own coordinates, so moving a tier's origin changes TierOrigins
  // but not Cells.
  EXPECT_EQ(game.state.Cells, before.Cells);  // the pieces ride on their tiers
  EXPECT_EQ(CheckInvariants(game.state), std::nullopt);
}

// A shift moves the named tier and every tier above it one step. For example, Fig. A, tier 2 Up:
// tier 2 goes from (1, 2) to (1, 1), and tiers 3 to 5 go from (1, 3) (1, 4) (1, 5) to (1, 2) (1,
// 3) (1, 4).
constexpr auto A = Layout::FigA;
constexpr auto B = Layout::FigB;
// Refused rows break the nesting seen in these rows: a tier's origin may be 0 or 1 ahead of the
// tier below it on each axis. Fig. A tier 2 Left would put x at 0, one behind tier 1. Fig. B tier
// 3 Up would put y at 1 while tier 2 stays at 2.
constexpr std::nullopt_t kRefused = std::nullopt;

// Fig. A: (1, 1) (1, 2) (1, 3) (1, 4) (1, 5), every tier flush left and one
// row down. Fig. B: (1, 1) (2, 2) (2, 2) (3, 3) (3, 3).
INSTANTIATE_TEST_SUITE_P(
    BothLayouts, ArrowOnAFreshBoard,
    ::testing::Values(
        ArrowCase{A, Shifting(2, Dir::Up), Origins{{{1, 1}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}}, "2Um"},
        ArrowCase{A, Shifting(2, Dir::Left), kRefused, nullptr},
        ArrowCase{A, Shifting(2, Dir::Right), Origins{{{1, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}}, "2Rm"},
        ArrowCase{A, Shifting(2, Dir::Down), kRefused, nullptr},
        ArrowCase{A, Shifting(3, Dir::Up), Origins{{{1, 1}, {1, 2}, {1, 2}, {1, 3}, {1, 4}}}, "3Um"},
        ArrowCase{A, Shifting(3, Dir::Left), kRefused, nullptr},
        ArrowCase{A, Shifting(3, Dir::Right), Origins{{{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}}}, "3Rm"},
        ArrowCase{A, Shifting(3, Dir::Down), kRefused, nullptr},
        ArrowCase{A, Shifting(4, Dir::Up), Origins{{{1, 1}, {1, 2}, {1, 3}, {1, 3}, {1, 4}}}, "4Um"},
        ArrowCase{A, Shifting(4, Dir::Left), kRefused, nullptr},
        ArrowCase{A, Shifting(4, Dir::Right), Origins{{{1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}}, "4Rm"},
        ArrowCase{A, Shifting(4, Dir::Down), kRefused, nullptr},
        ArrowCase{A, Shifting(5, Dir::Up), Origins{{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 4}}}, "5Um"},
        ArrowCase{A, Shifting(5, Dir::Left), kRefused, nullptr},
        ArrowCase{A, Shifting(5, Dir::Right), Origins{{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}}, "5Rm"},
        ArrowCase{A, Shifting(5, Dir::Down), kRefused, nullptr},
        ArrowCase{B, Shifting(2, Dir::Up), Origins{{{1, 1}, {2, 1}, {2, 1}, {3, 2}, {3, 2}}}, "2Um"},
        ArrowCase{B, Shifting(2, Dir::Left), Origins{{{1, 1}, {1, 2}, {1, 2}, {2, 3}, {2, 3}}}, "2Lm"},
        ArrowCase{B, Shifting(2, Dir::Right), kRefused, nullptr},
        ArrowCase{B, Shifting(2, Dir::Down), kRefused, nullptr},
        ArrowCase{B, Shifting(3, Dir::Up), kRefused, nullptr},
        ArrowCase{B, Shifting(3, Dir::Left), kRefused, nullptr},
        ArrowCase{B, Shifting(3, Dir::Right), Origins{{{1, 1}, {2, 2}, {3, 2}, {4, 3}, {4, 3}}}, "3Rm"},
        ArrowCase{B, Shifting(3, Dir::Down), Origins{{{1, 1}, {2, 2}, {2, 3}, {3, 4}, {3, 4}}}, "3Dm"},
        ArrowCase{B, Shifting(4, Dir::Up), Origins{{{1, 1}, {2, 2}, {2, 2}, {3, 2}, {3, 2}}}, "4Um"},
        ArrowCase{B, Shifting(4, Dir::Left), Origins{{{1, 1}, {2, 2}, {2, 2}, {2, 3}, {2, 3}}}, "4Lm"},
        ArrowCase{B, Shifting(4, Dir::Right), kRefused, nullptr},
        ArrowCase{B, Shifting(4, Dir::Down), kRefused, nullptr},
        ArrowCase{B, Shifting(5, Dir::Up), kRefused, nullptr},
        ArrowCase{B, Shifting(5, Dir::Left), kRefused, nullptr},
        ArrowCase{B, Shifting(5, Dir::Right), Origins{{{1, 1}, {2, 2}, {2, 2}, {3, 3}, {4, 3}}}, "5Rm"},
        ArrowCase{B, Shifting(5, Dir::Down), Origins{{{1, 1}, {2, 2}, {2, 2}, {3, 3}, {3, 4}}}, "5Dm"}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) {
      // gtest needs a distinct name for each row, so the name joins the layout with the move's
      // Notation.
      return std::string(info.param.layout == A ? "FigA" : "FigB") + "Shift" + info.param.shift.Notation();
    });

// In every game from the helper, no shift is played, and the state is left as it was.
TEST(ShiftTier, IgnoredBeforeTheFirstGameAndAfterAWin) {
  for (RulesGame& game : testing::GamesThatIgnoreClicks()) {
    const GameState before = game.state;
    for (const Move shift : testing::AllShifts()) {
      // Streaming the notation names the shift that was not ignored.
      EXPECT_EQ(game.Play(shift), Outcome::Ignored) << shift.Notation();
    }
    EXPECT_EQ(game.state, before);
  }
}

// Tier numbers 0 and kTierCount + 1 fall outside 1..kTierCount. Such a move is Ignored rather than
// Refused, and the state stays unchanged.
TEST(ShiftTier, ShiftOfNoTierIsIgnored) {
  RulesGame game;
  const GameState before = game.state;
  EXPECT_EQ(game.Play(Shifting(0, Dir::Up)), Outcome::Ignored);
  EXPECT_EQ(game.Play(Shifting(kTierCount + 1, Dir::Up)), Outcome::Ignored);
  EXPECT_EQ(game.state, before);
}

TEST(ShiftTier, CompletingOnlyTheOpponentsLineMakesTheOpponentWin) {
  RulesGame game;
  auto moves = testing::BlueWinsByRedsShift();
  // The last move is split off so that the moves before it can be played as setup, and then the
  // shift alone is checked.
  const auto shift = moves.back();
  moves.pop_back();
  // If setup fails, the test stops here, so the shift is only ever checked with red to move.
  ASSERT_TRUE(game.PlayAll(moves));
  ASSERT_EQ(game.state.CurrentPlayer, 1);

  EXPECT_EQ(game.Play(shift), Outcome::Won);
  EXPECT_EQ(game.state.Winner, 2);
  // The move still belongs to red: its number and its player stay.
  EXPECT_EQ(game.state.MoveCount, 11);
  EXPECT_EQ(game.state.CurrentPlayer, 1);
  // The winning shift is still recorded, as tier 5 moved up.
  EXPECT_EQ(game.Record().back(), "5Um");
}

}  // namespace
}  // namespace kolmaret
