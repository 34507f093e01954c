// SPDX-License-Identifier: MIT
// A win claimed by the engine's threat search, walked on the rules core.
#pragma once

#include "engine/position.h"
#include "engine/threats.h"
#include "state/game_setup.h"
#include "state/game_state.h"

namespace kolmaret::oracle {

// At the attacker's turns the move the threat search names for the moves
// left, at the defender's every move the rules core allows: true when every
// line ends in the attacker's five within `ownMoves`. `position` is the
// engine's twin of `state`; the two must agree on every winner.
bool ThreatWinHolds(const GameState& state, const GameSetup& settings, const engine::Position& position,
                    int ownMoves);
// The same, the attacker's moves named by `prover`, which may know them
// already from the search that found the win.
bool ThreatWinHolds(const GameState& state, const GameSetup& settings, const engine::Position& position, int ownMoves,
                    engine::ThreatProver& prover);

}  // namespace kolmaret::oracle
