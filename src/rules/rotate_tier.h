// SPDX-License-Identifier: MIT
#pragma once

#include "rules/outcome.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace kolmaret {

constexpr int RotateButtonTier(int buttonIndex) { return buttonIndex / 2 + kFirstMovableTier; }
constexpr RotateDirection RotateButtonDirection(int buttonIndex) {
  return static_cast<RotateDirection>(buttonIndex % 2 + 1);
}

// Turns the ring of `tier` a quarter turn in `direction`; interior cells keep
// their 0. Left is counter-clockwise on screen: (a, b) goes to (b, n + 1 − a).
void TurnTier(GameState& state, int tier, RotateDirection direction);

// Carries the tiers above ChosenTier round its centre by the same quarter
// turn, so the stack above turns as one rigid body and stays nested.
void CarryUpperTiers(GameState& state);

// A click on rotation button `buttonIndex` (Label3_Click): refused when the
// setting forbids rotation, then by the optional rule.
Outcome RotateTier(GameState& state, const Module1& settings, int buttonIndex);

}  // namespace kolmaret
