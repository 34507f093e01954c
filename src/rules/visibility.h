// SPDX-License-Identifier: MIT
// What a player can see, and so click: the topmost tier's cell over each base cell.
#pragma once

#include "state/game_state.h"

namespace kolmaret {

// A cell of a tier, in the tier's own coordinates.
struct TierCell {
  int tier;
  int x;
  int y;
  friend constexpr bool operator==(TierCell, TierCell) = default;
};

// A cell of the 6 × 6 base grid, where the surface is read.
struct BaseCell {
  int column;
  int row;
  friend constexpr bool operator==(BaseCell, BaseCell) = default;
};

// The base cell that a tier's cell lies over.
constexpr BaseCell BaseCellOf(const GameState& state, TierCell cell) {
  return {state.TierX(cell.tier) + cell.x - 1, state.TierY(cell.tier) + cell.y - 1};
}

// The cell a player sees, and so clicks, over base cell (column, row): the
// topmost tier lying there. Every tier's interior is covered by the tier
// above, so what is seen is always a ring cell.
TierCell VisibleCell(const GameState& state, BaseCell cell);

bool IsVisible(const GameState& state, TierCell cell);

}  // namespace kolmaret
