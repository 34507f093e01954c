// SPDX-License-Identifier: MIT
// Any move played by its kind, and every move legal in a position, in a fixed order.
#pragma once

#include <vector>

#include "rules/move.h"
#include "rules/outcome.h"
#include "state/game_state.h"
#include "state/game_setup.h"

namespace kolmaret {

// Makes `move` for the player to move. Refused when the rules forbid it (a
// beep at the window); ignored when no game is under way or when no control
// of the window stands for the move (tier 1 shifted, a tier 6, a cell off its
// tier).
Outcome Play(GameState& state, const GameSetup& settings, Move move);

// Every move that Play would accept now, in this order: placements on the
// empty cells in sight, base row by base row from the top, each row from the
// left; then shifts, tier 2 to 5, each up, left, right, down; then, when the
// setting allows, turns, tier 2 to 5, each left then right. Empty once the
// game is won or before it starts.
std::vector<Move> LegalMoves(const GameState& state, const GameSetup& settings);

}  // namespace kolmaret
