// SPDX-License-Identifier: MIT
// A shift of a tier and the stack on it, within the nesting rule.
#include "rules/shift_tier.h"

#include "rules/end_turn.h"
#include "rules/move_record.h"

namespace kolmaret {

// Each offset on the tier below is 0 or 1, so up is allowed only from offset 1: tier 3 at row 3 on
// tier 2 at row 2 may go up, but at row 2 it may not.
bool TestShiftUp(const GameState& state, int tier) { return state.TierY(tier) != state.TierY(tier - 1); }

bool TestShiftLeft(const GameState& state, int tier) { return state.TierX(tier) != state.TierX(tier - 1); }

bool TestShiftRight(const GameState& state, int tier) {
  // Right is allowed only from offset 0, so after one right shift the offset is 1 and a second
  // right shift is refused.
  return state.TierX(tier) != state.TierX(tier - 1) + 1;
}

bool TestShiftDown(const GameState& state, int tier) {
  return state.TierY(tier) != state.TierY(tier - 1) + 1;
}

bool TestShift(const GameState& state, int tier, ShiftDirection direction) {
  switch (direction) {
    case ShiftDirection::Up: return TestShiftUp(state, tier);
    case ShiftDirection::Left: return TestShiftLeft(state, tier);
    case ShiftDirection::Right: return TestShiftRight(state, tier);
    case ShiftDirection::Down: return TestShiftDown(state, tier);
  }
  // Reached only by a value outside the four named directions.
  return false;
}

void ShiftTiers(GameState& state, int chosen, ShiftDirection direction) {
  // The chosen tier and every tier above it move by the same step, so only the chosen tier's
  // offset on the tier below changes, and TestShift has already checked that one.
  for (int tier = kTierCount; tier >= chosen; --tier) {
    switch (direction) {
      case ShiftDirection::Up: --state.TierY(tier); break;
      case ShiftDirection::Left: --state.TierX(tier); break;
      case ShiftDirection::Right: ++state.TierX(tier); break;
      case ShiftDirection::Down: ++state.TierY(tier); break;
    }
  }
}

Outcome ShiftTier(GameState& state, const GameSetup& settings, int tier, ShiftDirection direction) {
  if (!InProgress(state)) return Outcome::Ignored;
  if (tier < kFirstMovableTier || tier > kTierCount) return Outcome::Ignored;
  if (OpponentJustMovedTier(state, tier)) return Outcome::Refused;
  if (!TestShift(state, tier, direction)) return Outcome::Refused;
  ShiftTiers(state, tier, direction);
  state.LastAction = Action::Shift;
  state.LastTier = tier;
  return EndTurn(state, settings);
}

}  // namespace kolmaret
