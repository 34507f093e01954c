// SPDX-License-Identifier: MIT
#include "rules/shift_tier.h"

#include "rules/end_turn.h"
#include "rules/move_record.h"

namespace kolmaret {

bool TestShiftUp(const GameState& state, int tier) { return state.TierY(tier) != state.TierY(tier - 1); }

bool TestShiftLeft(const GameState& state, int tier) { return state.TierX(tier) != state.TierX(tier - 1); }

bool TestShiftRight(const GameState& state, int tier) {
  return state.TierX(tier) != state.TierX(tier - 1) + 1;
}

bool TestShiftDown(const GameState& state, int tier) {
  return state.TierY(tier) != state.TierY(tier - 1) + 1;
}

namespace {

bool ShiftAllowed(const GameState& state) {
  switch (state.ShiftDir) {
    case ShiftDirection::Up: return TestShiftUp(state, state.ChosenTier);
    case ShiftDirection::Left: return TestShiftLeft(state, state.ChosenTier);
    case ShiftDirection::Right: return TestShiftRight(state, state.ChosenTier);
    case ShiftDirection::Down: return TestShiftDown(state, state.ChosenTier);
  }
  return false;
}

}  // namespace

void ShiftTiers(GameState& state) {
  for (int tier = kTierCount; tier >= state.ChosenTier; --tier) {
    switch (state.ShiftDir) {
      case ShiftDirection::Up: --state.TierY(tier); break;
      case ShiftDirection::Left: --state.TierX(tier); break;
      case ShiftDirection::Right: ++state.TierX(tier); break;
      case ShiftDirection::Down: ++state.TierY(tier); break;
    }
  }
}

Outcome ShiftTier(GameState& state, const Module1& settings, int buttonIndex) {
  if (!state.GameOn || state.GameOver != 0) return Outcome::Ignored;
  if (buttonIndex < 0 || buttonIndex >= kShiftButtonCount) return Outcome::Ignored;
  state.ButtonIndex = buttonIndex;
  state.ChosenTier = ShiftButtonTier(buttonIndex);
  state.ShiftDir = ShiftButtonDirection(buttonIndex);
  if (OpponentJustMovedTier(state, state.ChosenTier)) return Outcome::Refused;
  if (!ShiftAllowed(state)) return Outcome::Refused;
  ShiftTiers(state);
  state.LastAction = Action::Shift;
  return EndTurn(state, settings);
}

}  // namespace kolmaret
