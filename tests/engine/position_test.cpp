// SPDX-License-Identifier: MIT
// The engine's position against the rules core: fives, moves both ways, start and conversion.
#include "engine/position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine_fixture.h"

namespace kolmaret::engine {
namespace {

// Each line alone is a five and loses it with any one cell; on random boards
// the bit test agrees with looking for the lines one by one.
TEST(Position, HasFiveExactlyWhenTheBoardHoldsALine) {
  constexpr Bitboard kSurface = (Bitboard{1} << kSurfaceCellCount) - 1;
  for (const Bitboard line : kTables.lines) {
    ASSERT_TRUE(HasFive(line));
    for (Bitboard cells = line; cells != 0; cells &= cells - 1) ASSERT_FALSE(HasFive(line & ~(cells & (~cells + 1))));
  }
  std::mt19937_64 random(7);
  for (int n = 0; n < 30000; ++n) {
    // A quarter of the cells held, half or three in four: some boards hold
    // lines, some do not, and some leave a middle row or column empty.
    const Bitboard some = n % 3 == 0 ? random() & random() : n % 3 == 1 ? random() : random() | random();
    const Bitboard board = some & kSurface;
    const bool holdsLine = std::ranges::any_of(kTables.lines, [&](Bitboard line) { return (board & line) == line; });
    ASSERT_EQ(HasFive(board), holdsLine) << board;
  }
}

TEST(Position, EveryEngineMoveRoundTripsThroughTheCoreMove) {
  for (int code = 0; code < Move::kCodeCount; ++code) {
    const Move move = Move::FromCode(static_cast<std::uint8_t>(code));
    if (move.Kind() == Action::Placement && code >= kRingCellCount) continue;
    const kolmaret::Move core = ToCoreMove(move);
    EXPECT_EQ(FromCoreMove(core), move) << core.Notation();
    EXPECT_EQ(ParseMove(core.Notation()).move, core) << core.Notation();
  }
}

TEST(Position, InteriorCellsAndTierOneMovesHaveNoEngineMove) {
  for (const char* notation : {"122", "155", "222", "244", "322", "422"}) {
    EXPECT_EQ(FromCoreMove(*ParseMove(notation).move), std::nullopt) << notation;
  }
  EXPECT_EQ(FromCoreMove(kolmaret::Move::Shift(1, ShiftDirection::Up)), std::nullopt);
  EXPECT_EQ(FromCoreMove(kolmaret::Move::Rotation(1, RotateDirection::Left)), std::nullopt);
}

TEST(Position, StartMatchesTheRulesCore) {
  for (const Layout layout : {Layout::FigA, Layout::FigB}) {
    for (const Rotation rotation : {Rotation::Allowed, Rotation::NotAllowed}) {
      TwinGame game(layout, rotation);
      const Position::Converted converted = Position::FromGameState(game.state, game.settings);
      ASSERT_TRUE(converted.position) << converted.error;
      EXPECT_EQ(*converted.position, game.position) << SettingName(layout, rotation);
      for (int tier = 1; tier <= kTierCount; ++tier) {
        EXPECT_EQ(game.position.TierX(tier), game.state.TierX(tier));
        EXPECT_EQ(game.position.TierY(tier), game.state.TierY(tier));
      }
    }
  }
}

TEST(Position, StatesWithoutAnEnginePositionAreRefusedWithTheReason) {
  TwinGame game(Layout::FigA, Rotation::NotAllowed);
  GameState notStarted;
  EXPECT_EQ(Position::FromGameState(notStarted, game.settings).error, "no game has started");

  GameState stranger = game.state;
  stranger.Cells(1, 1, 1) = 7;
  EXPECT_EQ(Position::FromGameState(stranger, game.settings).error, "colour code 7 belongs to neither player");

  GameSetup sameColours = game.settings;
  sameColours.PlayerColour(2) = sameColours.PlayerColour(1);
  EXPECT_EQ(Position::FromGameState(game.state, sameColours).error, "both players have one colour");

  GameState broken = game.state;
  broken.TierX(3) = 4;
  EXPECT_FALSE(Position::FromGameState(broken, game.settings).position);
}

TEST(Position, OtherColoursAreReadAsTheirPlayers) {
  TwinGame game(Layout::FigB, Rotation::Allowed);
  game.settings.PlayerColour(1) = 11;
  game.settings.PlayerColour(2) = 5;
  StartGame(game.state, game.settings);
  game.PlayRecord({"111", "121", "3Rr"});
  const Position::Converted converted = Position::FromGameState(game.state, game.settings);
  ASSERT_TRUE(converted.position);
  EXPECT_EQ(*converted.position, game.position);
}

}  // namespace
}  // namespace kolmaret::engine
