// SPDX-License-Identifier: MIT
// The winning runs found for marking: each once, however long, the winner's first.
#include "rules/winning_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolmaret {
namespace {

// Colours other than the default, so that player numbers and colour codes
// cannot be confused.
constexpr int kFirst = 8;
constexpr int kSecond = 9;

struct Case {
  const char* name;
  std::vector<std::string> rows;  // from the top: '.' empty, '1' and '2' the players' pieces
  int winner;
  // Each line as its first and last cell and length, the winner's lines first.
  struct Expected {
    int player;
    LineCell first;
    LineCell last;
    int length;
  };
  std::vector<Expected> lines;
};

GameState Drawn(const Case& test) {
  GameState state;
  for (int y = 1; y <= kBaseSide; ++y) {
    for (int x = 1; x <= kBaseSide; ++x) {
      const char c = test.rows.at(static_cast<std::size_t>(y - 1)).at(static_cast<std::size_t>(x - 1));
      state.Surface(x, y) = c == '1' ? kFirst : c == '2' ? kSecond : kEmptyCode;
    }
  }
  state.Winner = test.winner;
  state.CurrentPlayer = test.winner != 0 ? test.winner : 1;
  return state;
}

class WinningLinesTest : public ::testing::TestWithParam<Case> {};

TEST_P(WinningLinesTest, MarksEveryRunOfFiveOrMoreOnce) {
  const Case& test = GetParam();
  GameSetup settings;
  settings.PlayerColour(1) = kFirst;
  settings.PlayerColour(2) = kSecond;
  const GameState state = Drawn(test);
  const std::vector<WinningLine> lines = WinningLines(state, settings);
  ASSERT_EQ(lines.size(), test.lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& expected = test.lines[i];
    const WinningLine& line = lines[i];
    EXPECT_EQ(line.player, expected.player) << "line " << i;
    ASSERT_EQ(line.cells.size(), static_cast<std::size_t>(expected.length)) << "line " << i;
    EXPECT_EQ(line.cells.front(), expected.first) << "line " << i;
    EXPECT_EQ(line.cells.back(), expected.last) << "line " << i;
    // The cells run one step apart from the first to the last, all in the
    // player's colour.
    const int length = expected.length;
    const int stepX = (expected.last.x - expected.first.x) / (length - 1);
    const int stepY = (expected.last.y - expected.first.y) / (length - 1);
    for (int c = 0; c < length; ++c) {
      const LineCell cell = line.cells[static_cast<std::size_t>(c)];
      EXPECT_EQ(cell, (LineCell{expected.first.x + c * stepX, expected.first.y + c * stepY})) << "line " << i << " cell " << c;
      EXPECT_EQ(state.Surface(cell.x, cell.y), settings.PlayerColour(expected.player)) << "line " << i << " cell " << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, WinningLinesTest,
    ::testing::Values(
        Case{"NoLine", {"1111..", "222...", "......", "......", "......", "......"}, 0, {}},
        Case{"FourAndAGapIsNoLine", {"1111.1", "......", "......", "......", "......", "......"}, 0, {}},
        Case{"RowOfFive", {".11111", "2222..", "......", "......", "......", "......"}, 1, {{1, {2, 1}, {6, 1}, 5}}},
        Case{"SixInARowIsOneLine", {"111111", "2222..", "......", "......", "......", "......"}, 1,
             {{1, {1, 1}, {6, 1}, 6}}},
        Case{"Column", {"2.....", "2.....", "2.....", "2.....", "2.....", "1111.."}, 2, {{2, {1, 1}, {1, 5}, 5}}},
        Case{"DiagonalDownRightOfSix", {"1.....", ".1....", "..1...", "...1..", "....1.", ".....1"}, 1,
             {{1, {1, 1}, {6, 6}, 6}}},
        Case{"DiagonalDownLeft", {".....2", "....2.", "...2..", "..2...", ".2....", "......"}, 2,
             {{2, {6, 1}, {2, 5}, 5}}},
        Case{"TwoLinesOfTheWinnerCrossing", {"11111.", "1.....", "1.....", "1.....", "1.....", "......"}, 1,
             {{1, {1, 1}, {1, 5}, 5}, {1, {1, 1}, {5, 1}, 5}}},
        // One move can complete both players' lines: the mover wins, and
        // the opponent's line is reported too, after the winner's.
        Case{"BothPlayersLines", {"11111.", "22222.", "......", "......", "......", "......"}, 2,
             {{2, {1, 2}, {5, 2}, 5}, {1, {1, 1}, {5, 1}, 5}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kolmaret
