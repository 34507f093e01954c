// SPDX-License-Identifier: MIT
// A game's moves as their record, and the optional rule that reads the last move.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "rules/move.h"
#include "state/game_state.h"

namespace kolmaret {

// The move record of a game: each move's three characters, in move order.
std::vector<std::string> MoveRecordOf(std::span<const Move> moves);

// The optional rule: a tier the opponent shifted or rotated with the move just
// made cannot be shifted or rotated in reply. A placement never blocks, and
// the first move of a game has no previous move.
bool OpponentJustMovedTier(const GameState& state, int tier);

}  // namespace kolmaret
