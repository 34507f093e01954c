// SPDX-License-Identifier: MIT
// The winning runs on the surface, for marking them on the board.
#pragma once

#include <vector>

#include "rules/check_five.h"
#include "state/game_state.h"
#include "state/game_setup.h"

namespace kolmaret {

// A run of one player's colour on the surface, as long as it goes: five
// cells, or six for a six in a row, in order along the run.
struct WinningLine {
  int player;
  std::vector<LineCell> cells;
  friend bool operator==(const WinningLine&, const WinningLine&) = default;
};

// Every run of five or more of either player's colour on the surface, the
// winner's first. A run longer than five is one line, not two overlapping ones.
std::vector<WinningLine> WinningLines(const GameState& state, const GameSetup& settings);

}  // namespace kolmaret
