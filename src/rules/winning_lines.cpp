// SPDX-License-Identifier: MIT
// The runs of five or more on the surface, found from each run's first cell.
#include "rules/winning_lines.h"

#include <array>

namespace kolmaret {

namespace {

struct Step {
  int dx;
  int dy;
};
// Vertical, horizontal, diagonal down-right, diagonal down-left: the order
// CheckFive examines them in.
constexpr std::array<Step, 4> kSteps{{{0, 1}, {1, 0}, {1, 1}, {-1, 1}}};

bool OnBoard(int x, int y) { return x >= 1 && x <= kBaseSide && y >= 1 && y <= kBaseSide; }

void AddRuns(const GameState& state, int player, int colour, std::vector<WinningLine>& lines) {
  for (const Step step : kSteps) {
    for (int y = 1; y <= kBaseSide; ++y) {
      for (int x = 1; x <= kBaseSide; ++x) {
        // Only the first cell of a run starts one.
        if (OnBoard(x - step.dx, y - step.dy) && state.Surface(x - step.dx, y - step.dy) == colour) continue;
        WinningLine line{player, {}};
        for (int cx = x, cy = y; OnBoard(cx, cy) && state.Surface(cx, cy) == colour; cx += step.dx, cy += step.dy) {
          line.cells.push_back({cx, cy});
        }
        if (line.cells.size() >= static_cast<std::size_t>(kLineLength)) lines.push_back(std::move(line));
      }
    }
  }
}

}  // namespace

std::vector<WinningLine> WinningLines(const GameState& state, const GameSetup& settings) {
  std::vector<WinningLine> lines;
  const int first = state.Winner != 0 ? state.Winner : state.CurrentPlayer;
  for (int player : {first, Opponent(first)}) AddRuns(state, player, settings.PlayerColour(player), lines);
  return lines;
}

}  // namespace kolmaret
