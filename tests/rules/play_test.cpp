// SPDX-License-Identifier: MIT
// The legal moves are exactly the accepted clicks, in their documented order.
#include "rules/play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "game_fixture.h"
#include "rules/visibility.h"

namespace kolmaret {
namespace {

bool Accepted(Outcome outcome) { return outcome == Outcome::Played || outcome == Outcome::Won; }

bool IsLegal(const std::vector<Move>& legal, Move move) {
  return std::find(legal.begin(), legal.end(), move) != legal.end();
}

// Every control of the window, clicked on a copy of the position: a move is
// legal exactly when the click that stands for it would be accepted, and
// every legal move has such a click. Covered cells have no click at all.
void ExpectLegalMovesMatchTheClicks(const GameState& state, const GameSetup& settings) {
  const std::vector<Move> legal = LegalMoves(state, settings);
  std::size_t accepted = 0;
  auto click = [&](Move move) {
    GameState copy = state;
    const bool played = Accepted(Play(copy, settings, move));
    EXPECT_EQ(IsLegal(legal, move), played) << move.Notation() << " at move " << state.MoveCount;
    if (played) ++accepted;
  };
  for (int tier = 1; tier <= kTierCount; ++tier) {
    for (int index = 0; index < TierCellCount(tier); ++index) {
      const Move move = testing::PlacingAt(tier, index);
      if (IsVisible(state, {tier, move.X(), move.Y()})) {
        click(move);
      } else {
        GameState copy = state;
        EXPECT_FALSE(Accepted(Play(copy, settings, move))) << "covered " << move.Notation();
        EXPECT_FALSE(IsLegal(legal, move)) << "covered " << move.Notation();
      }
    }
  }
  for (const Move shift : testing::AllShifts()) click(shift);
  for (const Move turn : testing::AllTurns()) click(turn);
  EXPECT_EQ(legal.size(), accepted);
  const std::vector<std::string> record = MoveRecordOf(legal);
  EXPECT_EQ(std::set<std::string>(record.begin(), record.end()).size(), legal.size());
}

TEST(LegalMoves, AreExactlyTheMovesWhoseClicksAreAcceptedInRandomGamesOfEverySetting) {
  std::mt19937 random(2026);
  int positions = 0;
  for (const GameSetup& settings : testing::AllSettings()) {
    for (int game = 0; game < 40; ++game) {
      GameState state;
      StartGame(state, settings);
      while (state.Winner == 0 && state.MoveCount < 120) {
        ExpectLegalMovesMatchTheClicks(state, settings);
        ++positions;
        if (HasFailure()) return;
        testing::PlayRandomly(state, settings, random);
      }
      EXPECT_TRUE(state.Winner == 0 || LegalMoves(state, settings).empty());
    }
  }
  EXPECT_GT(positions, 5000);
}

TEST(LegalMoves, ComeInTheDocumentedOrder) {
  testing::RulesGame game(Layout::FigA, Rotation::Allowed);
  ASSERT_TRUE(game.PlayAll({testing::Placing(1, 1, 1), testing::Shifting(3, ShiftDirection::Right)}));
  const std::vector<std::string> record = MoveRecordOf(LegalMoves(game.state, game.settings));
  // Row 1 of the base without its red corner, then row 2 (tier 2), ...
  ASSERT_GE(record.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(record.begin(), record.begin() + 6),
            (std::vector<std::string>{"121", "131", "141", "151", "161", "211"}));
  // ... and after the placements: shifts, tier 2 to 5, then turns, with
  // tier 3 blocked by the optional rule.
  const auto firstShift = std::find_if(record.begin(), record.end(), [](const std::string& m) { return m[2] == 'm'; });
  EXPECT_EQ(std::vector<std::string>(firstShift, record.end()),
            (std::vector<std::string>{"2Um", "2Rm", "4Um", "4Rm", "5Um", "5Rm", "2Lr", "2Rr", "4Lr", "4Rr", "5Lr",
                                      "5Rr"}));
}

TEST(LegalMoves, NoneBeforeTheFirstGameOrAfterAWin) {
  for (testing::RulesGame& game : testing::GamesThatIgnoreClicks()) {
    EXPECT_TRUE(LegalMoves(game.state, game.settings).empty());
  }
}

}  // namespace
}  // namespace kolmaret
