// SPDX-License-Identifier: MIT
// The 32 lines of five on the surface, and the look for a winner along them.
#include "rules/check_five.h"

#include <algorithm>

namespace kolmaret {

namespace {

constexpr int kStarts = kBaseSide - kLineLength + 1;  // a line may start at 1 or 2

// The four families give 6 × 2 + 6 × 2 + 2 × 2 + 2 × 2 = 32 lines, filling the array exactly.
constexpr std::array<Line, kLineCount> MakeLines() {
  std::array<Line, kLineCount> lines{};
  int n = 0;
  auto add = [&](int x0, int y0, int dx, int dy) {
    for (int i = 0; i < kLineLength; ++i) lines[n][i] = {x0 + i * dx, y0 + i * dy};
    ++n;
  };
  for (int x = 1; x <= kBaseSide; ++x)
    for (int y0 = 1; y0 <= kStarts; ++y0) add(x, y0, 0, 1);
  for (int y = 1; y <= kBaseSide; ++y)
    for (int x0 = 1; x0 <= kStarts; ++x0) add(x0, y, 1, 0);
  for (int y0 = 1; y0 <= kStarts; ++y0)
    for (int x0 = 1; x0 <= kStarts; ++x0) add(x0, y0, 1, 1);
  // Down-left lines start four cells to the right and step left: x0 = 1, y0 = 1 gives (5,1),
  // (4,2), (3,3), (2,4), (1,5).
  for (int y0 = 1; y0 <= kStarts; ++y0)
    for (int x0 = 1; x0 <= kStarts; ++x0) add(x0 + kLineLength - 1, y0, -1, 1);
  return lines;
}

constexpr std::array<Line, kLineCount> kLines = MakeLines();

// A line counts only when each of its five surface cells holds `colour`.
bool HasFive(const GameState& state, int colour) {
  return std::any_of(kLines.begin(), kLines.end(), [&](const Line& line) {
    return std::all_of(line.begin(), line.end(),
                       [&](LineCell cell) { return state.Surface(cell.x, cell.y) == colour; });
  });
}

}  // namespace

const std::array<Line, kLineCount>& Lines() { return kLines; }

void CheckFive(GameState& state, const GameSetup& settings) {
  // CurrentPlayer is still the mover here, because EndTurn passes the turn only after this check;
  // when neither player has five, Winner is left as it was.
  for (int player : {state.CurrentPlayer, Opponent(state.CurrentPlayer)}) {
    if (HasFive(state, settings.PlayerColour(player))) {
      state.Winner = player;
      return;
    }
  }
}

}  // namespace kolmaret
