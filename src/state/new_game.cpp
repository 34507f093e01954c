// SPDX-License-Identifier: MIT
// A game started: the rings emptied and the tiers laid out as the layout says.
#include "state/new_game.h"

#include "state/tables.h"

namespace kolmaret {

void StartGame(GameState& state, const GameSetup& settings) {
  state.CurrentPlayer = 1;
  state.MoveCount = 1;
  state.GameOn = true;
  state.Winner = 0;
  state.LastAction = Action::None;
  state.LastTier = 0;
  LayOutBoard(state, settings);
}

void LayOutBoard(GameState& state, const GameSetup& settings) {
  state.Cells = {};
  for (int tier = 1; tier <= kTierCount; ++tier) {
    const int side = TierSide(tier);
    for (int y = 1; y <= side; ++y) {
      for (int x = 1; x <= side; ++x) {
        if (IsRingCell(tier, x, y)) state.Cells(tier, x, y) = kEmptyCode;
      }
    }
  }
  state.Surface = {};
  for (int tier = 1; tier <= kTierCount; ++tier) {
    state.TierX(tier) = StartX(settings.StartLayout, tier);
    state.TierY(tier) = StartY(settings.StartLayout, tier);
  }
}

}  // namespace kolmaret
