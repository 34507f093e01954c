// SPDX-License-Identifier: MIT
// The last step of every accepted move: the surface, the check for five, the turn passed.
#pragma once

#include "rules/outcome.h"
#include "state/game_state.h"
#include "state/game_setup.h"

namespace kolmaret {

// Paints the tiers onto the surface from the base upward, so each base cell
// ends with the code of the topmost tier over it.
void ComposeSurface(GameState& state);

// The last step of every accepted move: compose the surface, look for five in
// a row, then either end the game (MoveCount and
// CurrentPlayer still name the winning move) or pass the turn.
Outcome EndTurn(GameState& state, const GameSetup& settings);

}  // namespace kolmaret
