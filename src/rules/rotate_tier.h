// SPDX-License-Identifier: MIT
// The quarter turn of a tier and the stack on it.
#pragma once

#include "rules/outcome.h"
#include "state/game_state.h"
#include "state/game_setup.h"

namespace kolmaret {

// Turns the ring of `tier` a quarter turn in `direction`; interior cells keep
// their 0. Left is counter-clockwise on screen: (a, b) goes to (b, n + 1 − a).
void TurnTier(GameState& state, int tier, RotateDirection direction);

// Carries the tiers above `turned` round its centre by the same quarter turn,
// so the stack above turns as one rigid body and stays nested.
void CarryUpperTiers(GameState& state, int turned, RotateDirection direction);

// Turns `tier` (2 to 5) and the stack on it: refused when the setting forbids
// rotation, then by the optional rule.
Outcome RotateTier(GameState& state, const GameSetup& settings, int tier, RotateDirection direction);

}  // namespace kolmaret
