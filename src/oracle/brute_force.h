// SPDX-License-Identifier: MIT
// Forced wins proved by brute force on the rules core: every move of the
// winner tried, every reply of the loser answered.
#pragma once

#include <cstdint>

#include "state/game_setup.h"
#include "state/game_state.h"

namespace kolmaret::oracle {

// The move from `before` to `after` made the mover's own five.
bool MoverWins(const GameState& before, const GameState& after);

// The side to move wins within `ownMoves` of its own moves, whatever the opponent does.
bool WinsWithin(const GameState& state, const GameSetup& settings, int ownMoves);

// Every reply of the opponent, to move in `state`, leaves the side that just
// moved a win within `ownMoves`.
bool EveryReplyLoses(const GameState& state, const GameSetup& settings, int ownMoves);

// The same two, adding to `played` every position the rules core made, so
// that a caller can say what a proof cost.
bool WinsWithin(const GameState& state, const GameSetup& settings, int ownMoves, std::uint64_t& played);
bool EveryReplyLoses(const GameState& state, const GameSetup& settings, int ownMoves, std::uint64_t& played);

}  // namespace kolmaret::oracle
