// SPDX-License-Identifier: MIT
// Five in a row: every line wins for its owner, near-lines win for nobody.
#include "rules/check_five.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kolmaret {
namespace {

// A colour pair other than the default, so a test cannot pass by confusing
// player numbers, or the default codes, with colour codes.
constexpr int kFirst = 8;
constexpr int kSecond = 9;

// CheckFive is fed only a surface and a colour pair; the state's other fields stay as
// default-constructed except where a test sets the current player.
struct Fixture {
  // The colours are overridden before the surface is cleared, so every piece a test lays must use
  // kFirst or kSecond to count for a player.
  Fixture() {
    settings.PlayerColour(1) = kFirst;
    settings.PlayerColour(2) = kSecond;
    for (int y = 1; y <= kBaseSide; ++y)
      for (int x = 1; x <= kBaseSide; ++x) state.Surface(x, y) = kEmptyCode;
  }

  // Rows from the top: '.' empty, '1' and '2' the players' pieces.
  void Draw(const std::vector<std::string>& rows) {
    // Row y - 1 of the drawing gives base row y and character x - 1 gives column x; at() throws on
    // a short row, and any character other than '1' or '2' leaves the cell empty.
    for (int y = 1; y <= kBaseSide; ++y) {
      for (int x = 1; x <= kBaseSide; ++x) {
        const char c = rows.at(static_cast<std::size_t>(y - 1)).at(static_cast<std::size_t>(x - 1));
        state.Surface(x, y) = c == '1' ? kFirst : c == '2' ? kSecond : kEmptyCode;
      }
    }
  }

  GameSetup settings;
  GameState state;
};

using Cells = std::vector<std::pair<int, int>>;

// Every straight run of five on the 6 × 6 surface, found by walking from each
// cell in each of the four directions.
std::vector<Cells> AllRunsOfFive() {
  std::vector<Cells> runs;
  const std::pair<int, int> directions[] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};
  for (const auto& [dx, dy] : directions) {
    for (int y = 1; y <= kBaseSide; ++y) {
      for (int x = 1; x <= kBaseSide; ++x) {
        const int endX = x + 4 * dx;
        const int endY = y + 4 * dy;
        // No check on endY < 1 is needed because dy is never negative and y starts at 1; endX can
        // fall below 1 only for the {-1, 1} diagonal.
        if (endX < 1 || endX > kBaseSide || endY > kBaseSide) continue;
        Cells run;
        // Each run lists its cells from its starting end, so the set comparison below also checks
        // that Lines() walks each line in this same direction.
        for (int i = 0; i < 5; ++i) run.emplace_back(x + i * dx, y + i * dy);
        runs.push_back(run);
      }
    }
  }
  return runs;
}

TEST(Lines, AreExactlyTheStraightRunsOfFive) {
  std::set<Cells> expected;
  for (const Cells& run : AllRunsOfFive()) expected.insert(run);
  std::set<Cells> actual;
  for (const Line& line : Lines()) {
    Cells cells;
    for (const LineCell& cell : line) cells.emplace_back(cell.x, cell.y);
    actual.insert(cells);
  }
  // Worked count: a run of five fits twice along a side of six, so rows give 6 × 2 = 12, columns
  // 12, and each diagonal direction 2 × 2 = 4, which makes 32.
  EXPECT_EQ(expected.size(), 32u);
  EXPECT_EQ(actual, expected);
}

// Combining the 32 runs with both owners gives 64 cases, each a board holding nothing but that one
// run.
class EveryLine : public ::testing::TestWithParam<std::tuple<Cells, int>> {};

TEST_P(EveryLine, WinsForItsOwner) {
  const auto& [run, owner] = GetParam();
  Fixture f;
  // With player 1 fixed as the mover, every case for owner 2 shows a line is credited to its owner
  // even when that owner did not just move.
  f.state.CurrentPlayer = 1;  // owner 2 wins without having moved
  for (const auto& [x, y] : run) f.state.Surface(x, y) = f.settings.PlayerColour(owner);
  CheckFive(f.state, f.settings);
  EXPECT_EQ(f.state.Winner, owner);
}

// Naming by first and last cell keeps every case name distinct, since no two runs share both ends.
std::string LineName(const ::testing::TestParamInfo<std::tuple<Cells, int>>& info) {
  const auto& [run, owner] = info.param;
  return "Player" + std::to_string(owner) + "From" + std::to_string(run.front().first) + "_" +
         std::to_string(run.front().second) + "To" + std::to_string(run.back().first) + "_" +
         std::to_string(run.back().second);
}

INSTANTIATE_TEST_SUITE_P(Surface, EveryLine,
                         ::testing::Combine(::testing::ValuesIn(AllRunsOfFive()), ::testing::Values(1, 2)), LineName);

struct NoLineCase {
  const char* name;
  std::vector<std::string> rows;
};

class NoFive : public ::testing::TestWithParam<NoLineCase> {};

TEST_P(NoFive, LeavesTheGameRunning) {
  Fixture f;
  f.Draw(GetParam().rows);
  // Both movers are tried because, as FiveFound shows, who just moved decides the winner when
  // lines are present; a near-line must win for neither.
  for (int mover : {1, 2}) {
    f.state.CurrentPlayer = mover;
    CheckFive(f.state, f.settings);
    EXPECT_EQ(f.state.Winner, 0) << "after a move of player " << mover;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, NoFive,
    ::testing::Values(
        NoLineCase{"EmptyBoard", {"......", "......", "......", "......", "......", "......"}},
        NoLineCase{"FourAndAnEmptyCell", {"1111..", "......", "......", "......", "......", "......"}},
        NoLineCase{"FourAndAnOpponentPiece", {"......", "......", "......", "......", "......", "211112"}},
        NoLineCase{"FourDownAndAGap", {"2.....", "2.....", "2.....", ".1....", "2.....", "2....."}},
        NoLineCase{"FourOnEachDiagonal", {"1....2", ".1..2.", "..12..", "..21..", "......", "1....2"}},
        NoLineCase{"RowWrappingIntoTheNext", {"..1111", "1.....", "......", "......", "......", "......"}},
        NoLineCase{"KnightsPath", {"1.....", "..1...", "....1.", "......", ".1....", "...1.."}},
        NoLineCase{"BrokenDiagonal", {".....2", "....2.", "...2..", "......", ".2....", "2....."}},
        NoLineCase{"FullBoardWithoutARun", {"121212", "121212", "212121", "212121", "121212", "121212"}}),
    [](const ::testing::TestParamInfo<NoLineCase>& info) { return std::string(info.param.name); });

// mover becomes CurrentPlayer before the check, standing for the player whose move has just ended.
struct WinCase {
  const char* name;
  int mover;
  std::vector<std::string> rows;
  int winner;
};

class FiveFound : public ::testing::TestWithParam<WinCase> {};

TEST_P(FiveFound, NamesTheRightWinner) {
  Fixture f;
  f.Draw(GetParam().rows);
  f.state.CurrentPlayer = GetParam().mover;
  CheckFive(f.state, f.settings);
  EXPECT_EQ(f.state.Winner, GetParam().winner);
}

// When both players hold a line the mover wins, and when only the opponent holds one the opponent
// wins although the mover just moved; a row of six counts as a line.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, FiveFound,
    ::testing::Values(
        WinCase{"FullRowOfSix", 1, {"......", "......", "111111", "......", "......", "......"}, 1},
        WinCase{"BothLinesPlayerOneMoved", 1, {"11111.", "22222.", "......", "......", "......", "......"}, 1},
        WinCase{"BothLinesPlayerTwoMoved", 2, {"11111.", "22222.", "......", "......", "......", "......"}, 2},
        WinCase{"BothDiagonalsPlayerTwoMoved", 2, {"1....2", ".1..2.", "..12..", "..21..", ".2..1.", "2....1"}, 2},
        WinCase{"OpponentAloneAfterPlayerOne", 1, {"1111..", ".....2", ".....2", ".....2", ".....2", ".....2"}, 2},
        WinCase{"OpponentAloneAfterPlayerTwo", 2, {"......", "......", "......", "......", "......", "211111"}, 1}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kolmaret
