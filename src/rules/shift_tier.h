// SPDX-License-Identifier: MIT
// The shift of a tier one cell, and the nesting rule that may refuse it.
#pragma once

#include "rules/outcome.h"
#include "state/game_state.h"
#include "state/game_setup.h"

namespace kolmaret {

// The nesting rule: a tier may move towards an edge of the tier below only
// while it lies one cell in from that edge.
bool TestShiftUp(const GameState& state, int tier);
bool TestShiftLeft(const GameState& state, int tier);
bool TestShiftRight(const GameState& state, int tier);
bool TestShiftDown(const GameState& state, int tier);
bool TestShift(const GameState& state, int tier, ShiftDirection direction);

// Moves `tier` and every tier above it one cell in `direction`.
void ShiftTiers(GameState& state, int tier, ShiftDirection direction);

// Shifts `tier` (2 to 5): the optional rule is tested first, then the nesting
// rule; either refusal is one beep.
Outcome ShiftTier(GameState& state, const GameSetup& settings, int tier, ShiftDirection direction);

}  // namespace kolmaret
