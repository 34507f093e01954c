// SPDX-License-Identifier: MIT
// Starting a game and laying out the board for it.
#pragma once

#include "state/game_state.h"
#include "state/game_setup.h"

namespace kolmaret {

// Begins a game: player 1 to move on move 1, then LayOutBoard. Whatever game was
// under way is abandoned, and no move of it is remembered.
void StartGame(GameState& state, const GameSetup& settings);

// Empties every ring, clears the surface and lays the tiers out as the start
// layout says.
void LayOutBoard(GameState& state, const GameSetup& settings);

}  // namespace kolmaret
