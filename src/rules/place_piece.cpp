// SPDX-License-Identifier: MIT
// A placement: the cell must be empty and in sight, then the turn ends.
#include "rules/place_piece.h"

#include "rules/end_turn.h"
#include "rules/visibility.h"

namespace kolmaret {

Outcome PlacePiece(GameState& state, const GameSetup& settings, int tier, int x, int y) {
  if (!InProgress(state)) return Outcome::Ignored;
  if (tier < 1 || tier > kTierCount || x < 1 || x > TierSide(tier) || y < 1 || y > TierSide(tier)) {
    return Outcome::Ignored;
  }
  int& cell = state.Cells(tier, x, y);
  if (cell != kEmptyCode || !IsVisible(state, {tier, x, y})) return Outcome::Refused;
  state.LastAction = Action::Placement;
  state.LastTier = tier;
  cell = settings.PlayerColour(state.CurrentPlayer);
  return EndTurn(state, settings);
}

}  // namespace kolmaret
