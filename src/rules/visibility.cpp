// SPDX-License-Identifier: MIT
// Which tier's cell lies on top over a base cell, read from the top tier down.
#include "rules/visibility.h"

namespace kolmaret {

TierCell VisibleCell(const GameState& state, BaseCell cell) {
  for (int tier = kTierCount; tier > 1; --tier) {
    const int x = cell.column - state.TierX(tier) + 1;
    const int y = cell.row - state.TierY(tier) + 1;
    const int side = TierSide(tier);
    if (x >= 1 && x <= side && y >= 1 && y <= side) return {tier, x, y};
  }
  return {1, cell.column, cell.row};
}

bool IsVisible(const GameState& state, TierCell cell) {
  const int side = TierSide(cell.tier);
  if (cell.x < 1 || cell.x > side || cell.y < 1 || cell.y > side) return false;
  return VisibleCell(state, BaseCellOf(state, cell)) == cell;
}

}  // namespace kolmaret
