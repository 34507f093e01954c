// SPDX-License-Identifier: MIT
// Five in a row on the surface: the lines, and the check that ends a game.
#pragma once

#include <array>

#include "state/board.h"
#include "state/game_state.h"
#include "state/game_setup.h"

namespace kolmaret {

inline constexpr int kLineLength = 5;
inline constexpr int kLineCount = 32;

struct LineCell {
  int x;
  int y;
  friend constexpr bool operator==(LineCell, LineCell) = default;
};
using Line = std::array<LineCell, kLineLength>;

// Every run of five cells on the 6 × 6 surface, in the order they are
// examined: vertical, horizontal, diagonal down-right, diagonal down-left.
const std::array<Line, kLineCount>& Lines();

// Looks for five in a row on the surface, the player who just moved first,
// so when one move makes lines for both players the mover wins. On a find,
// sets Winner to that player.
void CheckFive(GameState& state, const GameSetup& settings);

}  // namespace kolmaret
