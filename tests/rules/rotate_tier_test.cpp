// SPDX-License-Identifier: MIT
// Quarter turns: each ring cell to its place, the stack above carried, every refusal.
#include "rules/rotate_tier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>

#include "game_fixture.h"
#include "rules/end_turn.h"

namespace kolmaret {
namespace {

using testing::RulesGame;
using testing::Origins;
using testing::Placing;
using testing::Rotating;
using testing::Shifting;
using Turn = RotateDirection;

constexpr auto kLeft = RotateDirection::Left;
constexpr auto kRight = RotateDirection::Right;

// Gives every ring cell of every tier a code of its own, so a test can follow
// each one; interior cells keep their 0.
void MarkEveryRingCell(GameState& state) {
  for (int tier = 1; tier <= kTierCount; ++tier) {
    for (int y = 1; y <= TierSide(tier); ++y) {
      for (int x = 1; x <= TierSide(tier); ++x) {
        if (state.Cells(tier, x, y) != 0) state.Cells(tier, x, y) = 100 * tier + 10 * x + y;
      }
    }
  }
}

// Covers every ring cell with pieces of the eight colours neither player
// uses, in a repeating run, so a rotation can be followed on the surface and
// can never complete a line.
void PaintEveryRingCell(GameState& state) {
  int k = 0;
  for (int tier = 1; tier <= kTierCount; ++tier) {
    for (int y = 1; y <= TierSide(tier); ++y) {
      for (int x = 1; x <= TierSide(tier); ++x) {
        if (state.Cells(tier, x, y) != 0) state.Cells(tier, x, y) = 4 + k++ % 8;
      }
    }
  }
}

// The quarter turn of tier `tier` with the stack above it, as the rotation
// buttons make it, without the end of the turn.
void TurnStack(GameState& state, int tier, RotateDirection direction) {
  for (int u = tier; u <= kTierCount; ++u) TurnTier(state, u, direction);
  CarryUpperTiers(state, tier, direction);
}

void ForEveryNesting(const std::function<void(const Origins&)>& test) {
  for (int offsets = 0; offsets < 256; ++offsets) {
    Origins origins{};
    origins[0] = {1, 1};
    for (int tier = 2; tier <= kTierCount; ++tier) {
      const int bits = offsets >> (2 * (tier - 2));
      origins[tier - 1] = {origins[tier - 2].x + (bits & 1), origins[tier - 2].y + ((bits >> 1) & 1)};
    }
    test(origins);
  }
}

struct CodeMove {
  int tier;
  RotateDirection direction;
  int fromX, fromY, toX, toY;
};

class TurnTierMoves : public ::testing::TestWithParam<CodeMove> {};

TEST_P(TurnTierMoves, TheCodeOfACellToItsTurnedPlace) {
  const auto& c = GetParam();
  RulesGame game;
  MarkEveryRingCell(game.state);
  const int code = game.state.Cells(c.tier, c.fromX, c.fromY);
  TurnTier(game.state, c.tier, c.direction);
  EXPECT_EQ(game.state.Cells(c.tier, c.toX, c.toY), code);
}

// Tier 5 holds A (1, 1), B (2, 1), C (2, 2), D (1, 2): a left turn gives
// B C D A on those cells, a right turn D A B C.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, TurnTierMoves,
    ::testing::Values(CodeMove{5, kLeft, 2, 1, 1, 1}, CodeMove{5, kLeft, 2, 2, 2, 1}, CodeMove{5, kLeft, 1, 2, 2, 2},
                      CodeMove{5, kLeft, 1, 1, 1, 2}, CodeMove{5, kRight, 1, 2, 1, 1}, CodeMove{5, kRight, 1, 1, 2, 1},
                      CodeMove{5, kRight, 2, 1, 2, 2}, CodeMove{5, kRight, 2, 2, 1, 2}, CodeMove{2, kLeft, 5, 1, 1, 1},
                      CodeMove{2, kLeft, 3, 1, 1, 3}, CodeMove{2, kLeft, 1, 5, 5, 5}, CodeMove{2, kRight, 1, 1, 5, 1},
                      CodeMove{3, kRight, 2, 1, 4, 2}, CodeMove{4, kLeft, 3, 2, 2, 1}, CodeMove{4, kLeft, 2, 2, 2, 2},
                      CodeMove{4, kRight, 2, 2, 2, 2}));

TEST(TurnTier, TurnsEveryRingAQuarterAndTouchesNothingElse) {
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    for (RotateDirection direction : {kLeft, kRight}) {
      RulesGame game;
      MarkEveryRingCell(game.state);
      const GameState before = game.state;
      TurnTier(game.state, tier, direction);
      const int n = TierSide(tier);
      for (int t = 1; t <= kTierCount; ++t) {
        for (int b = 1; b <= kBaseSide; ++b) {
          for (int a = 1; a <= kBaseSide; ++a) {
            const bool ring = a <= n && b <= n && before.Cells(t, a, b) != 0;
            if (t != tier || !ring) {
              EXPECT_EQ(game.state.Cells(t, a, b), before.Cells(t, a, b))
                  << "tier " << t << " (" << a << ", " << b << ")";
              continue;
            }
            // Counter-clockwise on screen, rows counted downward.
            const int toX = direction == kLeft ? b : n + 1 - b;
            const int toY = direction == kLeft ? n + 1 - a : a;
            EXPECT_EQ(game.state.Cells(tier, toX, toY), before.Cells(tier, a, b))
                << "tier " << tier << " turn " << static_cast<int>(direction) << " from (" << a << ", " << b << ")";
          }
        }
      }
    }
  }
}

struct CarryCase {
  const char* name;
  Origins before;
  int tier;
  RotateDirection direction;
  Origins after;
};

class RotationCarries : public ::testing::TestWithParam<CarryCase> {};

TEST_P(RotationCarries, TheUpperTiersRoundTheTurnedTier) {
  const auto& c = GetParam();
  RulesGame game;
  game.SetOrigins(c.before);
  ASSERT_EQ(CheckInvariants(game.state), std::nullopt);
  EXPECT_EQ(game.Play(Rotating(c.tier, c.direction)), Outcome::Played);
  EXPECT_EQ(game.TierOrigins(), c.after);
  EXPECT_EQ(CheckInvariants(game.state), std::nullopt);
  EXPECT_EQ(game.state.LastAction, Action::Rotation);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, RotationCarries,
    ::testing::Values(
        CarryCase{"FigATierTwoLeft", testing::kFigA, 2, kLeft, {{{1, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}}},
        CarryCase{"FigATierTwoRight", testing::kFigA, 2, kRight, {{{1, 1}, {1, 2}, {1, 2}, {1, 2}, {1, 2}}}},
        CarryCase{"FigATierFourRightMovesOnlyTierFive", testing::kFigA, 4, kRight,
                  {{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 4}}}},
        CarryCase{"FigATierFiveMovesNoOrigin", testing::kFigA, 5, kLeft, testing::kFigA},
        CarryCase{"FigBTierThreeLeftKeepsTheCentre", testing::kFigB, 3, kLeft,
                  {{{1, 1}, {2, 2}, {2, 2}, {3, 2}, {3, 3}}}},
        CarryCase{"FigBTierTwoRight", testing::kFigB, 2, kRight, {{{1, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}}}},
        CarryCase{"StackOnTheUpperRight", {{{1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}}}, 2, kLeft,
                  {{{1, 1}, {1, 1}, {1, 1}, {1, 2}, {1, 3}}}},
        CarryCase{"StaircaseStack", {{{1, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}}}, 2, kLeft,
                  {{{1, 1}, {1, 1}, {2, 2}, {2, 2}, {3, 3}}}}),
    [](const ::testing::TestParamInfo<CarryCase>& info) { return std::string(info.param.name); });

// The stack from the turned tier up turns as one body: the surface over the
// turned tier is the old one turned a quarter, the rest of it is unchanged.
TEST(RotationGeometry, TheSurfaceOverTheTurnedTierTurnsAsOneBody) {
  ForEveryNesting([](const Origins& origins) {
    for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
      for (RotateDirection direction : {kLeft, kRight}) {
        RulesGame game;
        PaintEveryRingCell(game.state);
        game.SetOrigins(origins);
        ComposeSurface(game.state);
        const auto before = game.state.Surface;
        ASSERT_EQ(game.Play(Rotating(tier, direction)), Outcome::Played);

        const int n = TierSide(tier);
        const int left = origins[tier - 1].x;
        const int top = origins[tier - 1].y;
        for (int y = 1; y <= kBaseSide; ++y) {
          for (int x = 1; x <= kBaseSide; ++x) {
            const int a = x - left + 1;
            const int b = y - top + 1;
            int toX = x;
            int toY = y;
            if (a >= 1 && a <= n && b >= 1 && b <= n) {
              toX = left - 1 + (direction == kLeft ? b : n + 1 - b);
              toY = top - 1 + (direction == kLeft ? n + 1 - a : a);
            }
            ASSERT_EQ(game.state.Surface(toX, toY), before(x, y))
                << "tier " << tier << " turn " << static_cast<int>(direction) << " base (" << x << ", " << y
                << "), stack " << ::testing::PrintToString(origins);
          }
        }
        ASSERT_EQ(CheckInvariants(game.state), std::nullopt) << ::testing::PrintToString(game.TierOrigins());
      }
    }
  });
}

TEST(RotationGeometry, FourTurnsOrATurnAndItsReverseRestoreEverything) {
  ForEveryNesting([](const Origins& origins) {
    for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
      for (RotateDirection direction : {kLeft, kRight}) {
        RulesGame game;
        MarkEveryRingCell(game.state);
        game.SetOrigins(origins);
        const GameState start = game.state;

        for (int i = 0; i < 4; ++i) TurnStack(game.state, tier, direction);
        ASSERT_EQ(game.state.Cells, start.Cells) << "four turns of tier " << tier;
        ASSERT_EQ(game.TierOrigins(), origins) << "four turns of tier " << tier;

        TurnStack(game.state, tier, direction);
        TurnStack(game.state, tier, direction == kLeft ? kRight : kLeft);
        ASSERT_EQ(game.state.Cells, start.Cells) << "turn and back of tier " << tier;
        ASSERT_EQ(game.TierOrigins(), origins) << "turn and back of tier " << tier;
      }
    }
  });
}

std::map<int, int> CodesOfTier(const GameState& state, int tier) {
  std::map<int, int> counts;
  for (int y = 1; y <= TierSide(tier); ++y)
    for (int x = 1; x <= TierSide(tier); ++x) ++counts[state.Cells(tier, x, y)];
  return counts;
}

TEST(RotationGeometry, LongRunsOfTurnsAndShiftsKeepTheBoardWhole) {
  for (Layout layout : {Layout::FigA, Layout::FigB}) {
    RulesGame game(layout);
    // Four pieces each, spread over the tiers: never five of one colour.
    // Only cells in sight can be played, and the layouts cover different ones.
    const bool figA = layout == Layout::FigA;
    ASSERT_TRUE(game.PlayAll({Placing(1, 1, 1), Placing(1, 6, 1), figA ? Placing(2, 1, 1) : Placing(2, 1, 5),
                              Placing(2, 5, 5), Placing(3, 4, 1), figA ? Placing(3, 4, 4) : Placing(3, 1, 4),
                              Placing(5, 1, 1), Placing(5, 2, 2)}));
    std::map<int, int> codes[kTierCount + 1];
    for (int tier = 1; tier <= kTierCount; ++tier) codes[tier] = CodesOfTier(game.state, tier);

    const std::vector<Move> shifts = testing::AllShifts();
    const std::vector<Move> turns = testing::AllTurns();
    std::uint32_t seed = 12345;
    int accepted = 0;
    for (int click = 0; click < 3000; ++click) {
      seed = seed * 1664525u + 1013904223u;
      const std::size_t button = (seed >> 8) % (shifts.size() + turns.size());
      const Outcome outcome =
          button < shifts.size() ? game.Play(shifts[button]) : game.Play(turns[button - shifts.size()]);
      ASSERT_NE(outcome, Outcome::Won);
      if (outcome != Outcome::Played) continue;
      ++accepted;
      ASSERT_EQ(CheckInvariants(game.state), std::nullopt) << "after click " << click;
      for (int tier = 1; tier <= kTierCount; ++tier) {
        ASSERT_EQ(CodesOfTier(game.state, tier), codes[tier]) << "tier " << tier << " after click " << click;
      }
    }
    EXPECT_GT(accepted, 1000);
  }
}

TEST(RotateTier, RefusedOutrightWhenTheSettingForbidsIt) {
  RulesGame game(Layout::FigA, Rotation::NotAllowed);
  // The opponent's shift of tier 3 would also refuse tier 3; the setting is
  // asked first and leaves even the click's working values alone.
  ASSERT_TRUE(game.PlayAll({Shifting(3, ShiftDirection::Up)}));
  const GameState before = game.state;
  for (const Move turn : testing::AllTurns()) {
    EXPECT_EQ(game.Play(turn), Outcome::Refused) << turn.Notation();
    EXPECT_EQ(game.state, before) << turn.Notation();
  }
}

TEST(RotateTier, IgnoredBeforeTheFirstGameAndAfterAWin) {
  for (RulesGame& game : testing::GamesThatIgnoreClicks()) {
    const GameState before = game.state;
    for (const Move turn : testing::AllTurns()) {
      EXPECT_EQ(game.Play(turn), Outcome::Ignored) << turn.Notation();
    }
    EXPECT_EQ(game.state, before);
  }
}

TEST(RotateTier, TurnOfNoTierIsIgnored) {
  RulesGame game;
  const GameState before = game.state;
  EXPECT_EQ(game.Play(Rotating(0, RotateDirection::Left)), Outcome::Ignored);
  EXPECT_EQ(game.Play(Rotating(kTierCount + 1, RotateDirection::Left)), Outcome::Ignored);
  EXPECT_EQ(game.state, before);
}

// Red and blue each lie in two columns of tier 5 and along rows 5 and 6 of
// the base; a right turn of tier 5 lays red along row 5 and blue along row 6.
std::vector<Move> BothLinesAwaitATurnOfTierFive() {
  return {Placing(5, 1, 1), Placing(5, 2, 1), Placing(5, 1, 2), Placing(5, 2, 2), Placing(4, 3, 2),
          Placing(4, 3, 3), Placing(3, 4, 3), Placing(3, 4, 4), Placing(2, 5, 4), Placing(2, 5, 5)};
}

TEST(RotateTier, CompletingBothPlayersLinesMakesTheMoverWin) {
  for (int mover : {1, 2}) {
    RulesGame game;
    auto moves = BothLinesAwaitATurnOfTierFive();
    if (mover == 2) moves.push_back(Placing(1, 6, 1));
    ASSERT_TRUE(game.PlayAll(moves));
    ASSERT_EQ(game.state.CurrentPlayer, mover);

    EXPECT_EQ(game.Play(Rotating(5, kRight)), Outcome::Won) << "mover " << mover;
    EXPECT_EQ(game.state.Winner, mover);
    EXPECT_EQ(game.Record().back(), "5Rr");
  }
}

}  // namespace
}  // namespace kolmaret
