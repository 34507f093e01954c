// SPDX-License-Identifier: MIT
// A quarter turn of a tier's ring, with the tiers above carried round as one body.
#include "rules/rotate_tier.h"

#include "rules/end_turn.h"
#include "rules/move_record.h"

namespace kolmaret {

void TurnTier(GameState& state, int tier, RotateDirection direction) {
  const int n = TierSide(tier);
  // The whole table is copied first, so every read sees the ring as it stood before the turn and
  // never a cell already overwritten.
  const TierCells before = state.Cells;
  for (int y = 1; y <= n; ++y) {
    for (int x = 1; x <= n; ++x) {
      if (!IsRingCell(tier, x, y)) continue;
      // For n = 5, a left turn fills (1, 1) from (5, 1): the top-right corner moves to the
      // top-left.
      state.Cells(tier, x, y) = direction == RotateDirection::Left ? before(tier, n + 1 - y, x)
                                                                   : before(tier, y, n + 1 - x);
    }
  }
}

void CarryUpperTiers(GameState& state, int turned, RotateDirection direction) {
  for (int tier = turned + 1; tier <= kTierCount; ++tier) {
    // Each upper tier is placed from the turned tier's origin, which this loop never changes, so
    // the order in which the tiers are visited does not matter.
    const int offsetX = state.TierX(tier) - state.TierX(turned);
    const int offsetY = state.TierY(tier) - state.TierY(turned);
    const int m = tier - turned;  // the carried tier can take m + 1 places on each axis
    const bool left = direction == RotateDirection::Left;
    // Tier 3 on a turned tier 2 (m = 1) at offset (0, 1), the lower left, goes to (1, 1), the
    // lower right, on a left turn.
    state.TierX(tier) = state.TierX(turned) + (left ? offsetY : m - offsetY);
    state.TierY(tier) = state.TierY(turned) + (left ? m - offsetX : offsetX);
  }
}

Outcome RotateTier(GameState& state, const GameSetup& settings, int tier, RotateDirection direction) {
  if (!InProgress(state)) return Outcome::Ignored;
  if (tier < kFirstMovableTier || tier > kTierCount) return Outcome::Ignored;
  if (settings.RotationRule != Rotation::Allowed) return Outcome::Refused;
  if (OpponentJustMovedTier(state, tier)) return Outcome::Refused;
  for (int upper = tier; upper <= kTierCount; ++upper) TurnTier(state, upper, direction);
  CarryUpperTiers(state, tier, direction);
  state.LastAction = Action::Rotation;
  state.LastTier = tier;
  return EndTurn(state, settings);
}

}  // namespace kolmaret
