// SPDX-License-Identifier: MIT
#pragma once

#include "rules/outcome.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace kolmaret {

constexpr int ShiftButtonTier(int buttonIndex) { return buttonIndex / 4 + kFirstMovableTier; }
constexpr ShiftDirection ShiftButtonDirection(int buttonIndex) {
  return static_cast<ShiftDirection>(buttonIndex % 4 + 1);
}

// The nesting rule: a tier may move towards an edge of the tier below only
// while it lies one cell in from that edge.
bool TestShiftUp(const GameState& state, int tier);
bool TestShiftLeft(const GameState& state, int tier);
bool TestShiftRight(const GameState& state, int tier);
bool TestShiftDown(const GameState& state, int tier);

// Moves ChosenTier and every tier above it one cell in ShiftDir.
void ShiftTiers(GameState& state);

// A click on shift arrow `buttonIndex` (Label4_Click): the optional rule is
// tested first, then the nesting rule; either refusal is one beep.
Outcome ShiftTier(GameState& state, const Module1& settings, int buttonIndex);

}  // namespace kolmaret
