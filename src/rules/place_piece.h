// SPDX-License-Identifier: MIT
// The placement of a piece on a tier's cell.
#pragma once

#include "rules/outcome.h"
#include "state/game_state.h"
#include "state/game_setup.h"

namespace kolmaret {

// Puts the mover's piece on cell (x, y) of `tier` when that cell is empty and
// in sight: a covered cell cannot be clicked, so it cannot be played.
Outcome PlacePiece(GameState& state, const GameSetup& settings, int tier, int x, int y);

}  // namespace kolmaret
