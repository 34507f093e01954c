// SPDX-License-Identifier: MIT
// What every accepted move ends with: the surface composed, fives looked for, the turn passed.
#include "rules/end_turn.h"

#include <cassert>

#include "rules/check_five.h"

namespace kolmaret {

void ComposeSurface(GameState& state) {
  for (int tier = 1; tier <= kTierCount; ++tier) {
    const int side = TierSide(tier);
    for (int y = 1; y <= side; ++y) {
      for (int x = 1; x <= side; ++x) {
        state.Surface(state.TierX(tier) + x - 1, state.TierY(tier) + y - 1) = state.Cells(tier, x, y);
      }
    }
  }
}

Outcome EndTurn(GameState& state, const GameSetup& settings) {
  assert(!CheckInvariants(state));
  ComposeSurface(state);
  CheckFive(state, settings);
  if (state.Winner != 0) return Outcome::Won;
  ++state.MoveCount;
  state.CurrentPlayer = Opponent(state.CurrentPlayer);
  return Outcome::Played;
}

}  // namespace kolmaret
