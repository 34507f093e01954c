// SPDX-License-Identifier: MIT
// Long runs of random clicks of every kind against the rules that must hold
// after each one, under every combination of settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "game_fixture.h"
#include "rules/move_record.h"
#include "rules/play.h"
#include "rules/rotate_tier.h"
#include "state/new_game.h"

namespace kolmaret {
namespace {

// With 2 layouts, 2 rotation settings and 5 colour pairs, there are 20 runs of 5000 clicks.
constexpr int kClicksPerRun = 5000;  // 20 setting combinations: 100,000 clicks

// Sorted, so two calls can be compared without regard to where each piece sits. A turn moves
// pieces round a tier's ring without changing this multiset.
std::vector<int> RingCodes(const GameState& state, int tier) {
  std::vector<int> codes;
  const int side = TierSide(tier);
  for (int y = 1; y <= side; ++y)
    for (int x = 1; x <= side; ++x)
      if (IsRingCell(tier, x, y)) codes.push_back(state.Cells(tier, x, y));
  std::sort(codes.begin(), codes.end());
  return codes;
}

// Checks only the shape of one record. It must have three characters and a tier digit from 1 to 5.
// Shifts ('m') need tier 2 or higher and one of U, L, R, D; turns ('r') need tier 2 or higher and
// L or R. Anything else is read as a placement, whose column and row digits must run from 1 to the
// tier's side.
bool WellFormed(const std::string& record) {
  if (record.size() != 3 || record[0] < '1' || record[0] > '5') return false;
  const int tier = record[0] - '0';
  // The side as a digit character; for tier 2, TierSide is 5, so '5' is the highest column or row
  // allowed.
  const char side = static_cast<char>('0' + TierSide(tier));
  switch (record[2]) {
    case 'm': return tier >= 2 && std::string("ULRD").find(record[1]) != std::string::npos;
    case 'r': return tier >= 2 && (record[1] == 'L' || record[1] == 'R');
    default: return record[1] >= '1' && record[1] <= side && record[2] >= '1' && record[2] <= side;
  }
}

// The checks run after every click: the invariants, the codes on the surface, the length of the
// record, and the shape of each entry.
void ExpectSound(const GameState& state, const std::vector<Move>& moves) {
  SCOPED_TRACE("move " + std::to_string(state.MoveCount));
  // Empty when the state is sound; otherwise it holds the description streamed on failure.
  const auto broken = CheckInvariants(state);
  ASSERT_FALSE(broken) << *broken;
  for (int y = 1; y <= kBaseSide; ++y)
    for (int x = 1; x <= kBaseSide; ++x) {
      const int code = state.Surface(x, y);
      // Each surface cell must be empty or a colour code, except while nothing has been recorded.
      ASSERT_TRUE(code == kEmptyCode || IsColourCode(code) || moves.empty()) << x << "," << y;
    }
  // While play goes on the move count is one more than the accepted moves; once a move has won,
  // the two are equal.
  const int recorded = state.Winner != 0 ? state.MoveCount : state.MoveCount - 1;
  ASSERT_EQ(static_cast<int>(moves.size()), recorded);
  for (const std::string& record : MoveRecordOf(moves)) ASSERT_TRUE(WellFormed(record)) << record;
}

using Settings = std::tuple<Layout, Rotation, int /*colour pair*/>;

// Each instance reads its layout, rotation rule and colour pair from the parameter tuple.
class RandomPlay : public ::testing::TestWithParam<Settings> {
 protected:
  RandomPlay() {
    const auto [layout, rotation, pair] = GetParam();
    settings_.StartLayout = layout;
    settings_.RotationRule = rotation;
    // Pair p gives codes 2p and 2p + 1: pair 3 gives 6 and 7, so the two players never share a
    // code.
    settings_.PlayerColour(1) = 2 * pair;
    settings_.PlayerColour(2) = 2 * pair + 1;
    // Each combination gets its own fixed seed, so a failing run repeats exactly.
    random_.seed(static_cast<unsigned>(1000 * static_cast<int>(layout) + 100 * static_cast<int>(rotation) + pair));
  }

  // Uses the modulo, so the result is in [0, count), and count must be positive.
  int Pick(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }

  // Only accepted moves are kept, so `moves_` stays in step with the count ExpectSound compares it
  // to.
  Outcome PlayAndKeep(Move move) {
    const Outcome outcome = Play(state_, settings_, move);
    if (outcome == Outcome::Played || outcome == Outcome::Won) moves_.push_back(move);
    return outcome;
  }

  GameSetup settings_;
  // Starts default-constructed with no game on, so the first click of a run always starts a game.
  GameState state_;
  std::vector<Move> moves_;
  std::mt19937 random_;
  const std::vector<Move> shifts_ = testing::AllShifts();
  const std::vector<Move> turns_ = testing::AllTurns();
};

TEST_P(RandomPlay, EveryClickKeepsTheBoardSound) {
  int wins = 0;
  for (int click = 0; click < kClicksPerRun; ++click) {
    const GameState before = state_;
    // Values 0 to 2 restart at any time, and after a win values below 300 restart as well. Values
    // up to 599 place, up to 849 shift, and the rest turn.
    const int kind = Pick(1000);  // per mille: a start, a placement, a shift or a turn
    Outcome outcome = Outcome::Ignored;
    if (kind < 3 || !state_.GameOn || (state_.Winner != 0 && kind < 300)) {
      StartGame(state_, settings_);
      // The kept moves belong to the game just ended, so they are dropped.
      moves_.clear();
      ExpectSound(state_, moves_);
      // A restart is not a click, so the outcome checks below are skipped.
      continue;
    }
    if (kind < 600) {
      const int tier = Pick(kTierCount) + 1;
      // A random tier from 1 to kTierCount, then a random index within that tier's cells.
      outcome = PlayAndKeep(testing::PlacingAt(tier, Pick(TierCellCount(tier))));
    } else if (kind < 850) {
      outcome = PlayAndKeep(shifts_[static_cast<std::size_t>(Pick(static_cast<int>(shifts_.size())))]);
      if (outcome == Outcome::Played || outcome == Outcome::Won) {
        // An accepted shift moves a tier's position but never changes any cell's code.
        EXPECT_EQ(state_.Cells, before.Cells);
      }
    } else {
      outcome = PlayAndKeep(turns_[static_cast<std::size_t>(Pick(static_cast<int>(turns_.size())))]);
      if (outcome == Outcome::Played || outcome == Outcome::Won) {
        // An accepted turn keeps every tier's ring codes as the same multiset.
        for (int tier = 1; tier <= kTierCount; ++tier) {
          ASSERT_EQ(RingCodes(state_, tier), RingCodes(before, tier)) << "tier " << tier;
        }
      }
    }
    // Any refused or ignored click must leave the whole state as it was.
    if (outcome == Outcome::Refused || outcome == Outcome::Ignored) {
      ASSERT_EQ(state_, before) << "click " << click;
    }
    // With rotation forbidden, no turn click may be played.
    if (settings_.RotationRule == Rotation::NotAllowed && kind >= 850) {
      ASSERT_NE(outcome, Outcome::Played);
    }
    if (outcome == Outcome::Won) ++wins;
    ExpectSound(state_, moves_);
    // Stops the run at the first fatal failure.
    if (HasFatalFailure()) return;
  }
  // Enough games must end for the runs to cover the game end as well.
  EXPECT_GT(wins, 10) << "wins";
}

// Gives names such as "FigARotatingPair1".
std::string SettingsName(const ::testing::TestParamInfo<Settings>& info) {
  const auto [layout, rotation, pair] = info.param;
  return std::string(layout == Layout::FigA ? "FigA" : "FigB") +
         (rotation == Rotation::Allowed ? "Rotating" : "NoRotation") + "Pair" + std::to_string(pair);
}

// Range(1, 6) gives pairs 1 to 5, and Combine crosses them with both layouts and both rotation
// rules.
INSTANTIATE_TEST_SUITE_P(AllSettings, RandomPlay,
                         ::testing::Combine(::testing::Values(Layout::FigA, Layout::FigB),
                                            ::testing::Values(Rotation::Allowed, Rotation::NotAllowed),
                                            ::testing::Range(1, 6)),
                         SettingsName);

// From any reachable position, four quarter turns of a tier the same way, or
// a left turn and a right turn, put every code and origin back.
TEST(RandomTurns, FourTurnsOrATurnAndItsReverseRestoreTheBoard) {
  std::mt19937 random(7);
  const std::vector<Move> shifts = testing::AllShifts();
  GameSetup settings;
  settings.RotationRule = Rotation::Allowed;
  // Trials alternate between the two layouts.
  for (int trial = 0; trial < 200; ++trial) {
    GameState state;
    settings.StartLayout = trial % 2 == 0 ? Layout::FigA : Layout::FigB;
    StartGame(state, settings);
    // Up to 40 random shifts and placements, stopping at a win. Outcomes are not checked: the
    // position is whatever the accepted clicks made.
    for (int move = 0; move < 40 && state.Winner == 0; ++move) {
      if (random() % 2 == 0) {
        Play(state, settings, shifts[random() % shifts.size()]);
      } else {
        const int tier = static_cast<int>(random() % kTierCount) + 1;
        Play(state, settings,
             testing::PlacingAt(tier, static_cast<int>(random() % static_cast<unsigned>(TierCellCount(tier)))));
      }
    }
    // One of four tiers, counted upward from kFirstMovableTier.
    const int tier = static_cast<int>(random() % 4) + kFirstMovableTier;
    const GameState start = state;
    // Turns the chosen tier and every tier above it, then carries the upper tiers' origins, with
    // the invariants checked after each quarter turn.
    auto turn = [&](RotateDirection direction) {
      for (int t = tier; t <= kTierCount; ++t) TurnTier(state, t, direction);
      CarryUpperTiers(state, tier, direction);
      ASSERT_FALSE(CheckInvariants(state));
    };
    // Four quarter turns the same way must restore both the codes and the tier origins.
    for (int i = 0; i < 4; ++i) turn(RotateDirection::Right);
    EXPECT_EQ(state.Cells, start.Cells);
    EXPECT_EQ(state.TierX, start.TierX);
    EXPECT_EQ(state.TierY, start.TierY);
    // A left turn followed by a right one must also restore everything.
    turn(RotateDirection::Left);
    turn(RotateDirection::Right);
    EXPECT_EQ(state.Cells, start.Cells);
    EXPECT_EQ(state.TierX, start.TierX);
    EXPECT_EQ(state.TierY, start.TierY);
  }
}

}  // namespace
}  // namespace kolmaret
