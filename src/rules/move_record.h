// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "state/game_state.h"

namespace kolmaret {

// The three-character record of the move just made, from LastAction and the
// working values: "136" (placement), "3Um" (shift), "2Lr" (rotation).
std::string RecordOf(const GameState& state);

// Writes the record of the move just made as move MoveCount.
void RecordMove(GameState& state);

// The optional rule: a tier the opponent shifted or rotated with the move just
// made cannot be shifted or rotated in reply. A placement never blocks, and
// the first move of a game has no previous move.
bool OpponentJustMovedTier(const GameState& state, int tier);

}  // namespace kolmaret
