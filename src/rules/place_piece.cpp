// SPDX-License-Identifier: MIT
#include "rules/place_piece.h"

#include "rules/end_turn.h"

namespace kolmaret {

Outcome PlacePiece(GameState& state, const Module1& settings, int tier, int index) {
  if (!state.GameOn || state.GameOver != 0) return Outcome::Ignored;
  if (tier < 1 || tier > kTierCount || index < 0 || index >= TierCellCount(tier)) {
    return Outcome::Ignored;
  }
  const int side = TierSide(tier);
  state.CellIndex = index;
  state.PlacedTier = tier;
  state.CellX = index % side + 1;
  state.CellY = index / side + 1;
  int& cell = state.Cells(tier, state.CellX, state.CellY);
  if (cell != kEmptyCode) return Outcome::Refused;
  state.LastAction = Action::Placement;
  cell = settings.PlayerColour(state.CurrentPlayer);
  return EndTurn(state, settings);
}

}  // namespace kolmaret
