// SPDX-License-Identifier: MIT
#pragma once

#include "rules/outcome.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace kolmaret {

// A click on cell view `index` of `tier` (Image1_Click to Image5_Click): puts
// the mover's piece there when the cell is empty. Whether the cell is covered
// is the window's business: its stacking only lets visible cells be clicked.
Outcome PlacePiece(GameState& state, const Module1& settings, int tier, int index);

}  // namespace kolmaret
