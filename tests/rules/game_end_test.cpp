// SPDX-License-Identifier: MIT
#include "rules/game_end.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace kolmaret {
namespace {

using testing::RulesGame;
using testing::Placing;
using testing::Shifting;

// bytes is the whole expected file text, compared exactly, so line ends, quotes and the count line
// are all checked.
struct RecordCase {
  const char* name;
  std::vector<Move> moves;
  const char* bytes;
};

class RecordFile : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordFile, HoldsTheMoveCountThenEveryRecordQuotedWithCrLf) {
  RulesGame game;
  for (const auto& move : GetParam().moves) game.Play(move);
  // The text is compared only once a game is finished; a set-up that fails to win stops here
  // instead of comparing a partial record.
  ASSERT_NE(game.state.Winner, 0);
  EXPECT_EQ(RecordFileText(game.moves), GetParam().bytes);
}

// In the second case the last record, 5Um, is red's shift that completed blue's line, so the file
// ends on the loser's move.
INSTANTIATE_TEST_SUITE_P(
    WonGames, RecordFile,
    ::testing::Values(RecordCase{"NineMovesTenLines", testing::RedWinsOnTheTopRow(),
                                 "9\r\n\"111\"\r\n\"162\"\r\n\"121\"\r\n\"163\"\r\n\"131\"\r\n\"164\"\r\n\"141\"\r\n"
                                 "\"165\"\r\n\"151\"\r\n"},
                      RecordCase{"EndsWithTheShiftThatLostIt", testing::BlueWinsByRedsShift(),
                                 "11\r\n\"111\"\r\n\"511\"\r\n\"121\"\r\n\"521\"\r\n\"131\"\r\n\"431\"\r\n\"141\"\r\n"
                                 "\"342\"\r\n\"162\"\r\n\"253\"\r\n\"5Um\"\r\n"}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(RecordFile, ASecondShorterGameLeavesNothingOfTheFirst) {
  RulesGame game;
  // An abandoned game, longer than the next one and ending on a shift.
  ASSERT_TRUE(game.PlayAll({Placing(1, 6, 6), Placing(2, 1, 1), Placing(1, 6, 5), Placing(2, 2, 1), Placing(1, 6, 4),
                            Placing(2, 3, 1), Placing(1, 6, 3), Placing(3, 1, 1), Placing(2, 5, 5), Placing(3, 2, 1),
                            Shifting(5, ShiftDirection::Right)}));
  // StartGame resets only the state; the fixture's move list is separate and must be cleared too,
  // or the old eleven moves would lead the new record.
  StartGame(game.state, game.settings);
  game.moves.clear();
  for (const auto& move : testing::RedWinsOnTheTopRow()) game.Play(move);
  ASSERT_EQ(game.state.Winner, 1);
  // The expected text holds exactly nine records after the count, so nothing of the longer
  // abandoned game may remain in the output.
  EXPECT_EQ(RecordFileText(game.moves),
            "9\r\n\"111\"\r\n\"162\"\r\n\"121\"\r\n\"163\"\r\n\"131\"\r\n\"164\"\r\n\"141\"\r\n\"165\"\r\n\"151\"\r\n");
}

}  // namespace
}  // namespace kolmaret
