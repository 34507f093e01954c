// SPDX-License-Identifier: MIT
// The invariants of a position, checked and named when broken.
#include "state/game_state.h"

#include <string>

namespace kolmaret {

namespace {

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "(" + std::string.
std::string Point(int x, int y) {
  std::string text(1, '(');
  text += std::to_string(x);
  text += ", ";
  text += std::to_string(y);
  text += ')';
  return text;
}

// Tiers are checked from the bottom up, so the lowest misplaced tier is named: tier 3 at (3, 2) on
// tier 2 at (1, 2) gives offset (2, 0).
std::optional<std::string> CheckNesting(const GameState& state) {
  if (state.TierX(1) != 1 || state.TierY(1) != 1) {
    return "tier 1 lies at " + Point(state.TierX(1), state.TierY(1)) + ", not (1, 1)";
  }
  for (int tier = 2; tier <= kTierCount; ++tier) {
    const int dx = state.TierX(tier) - state.TierX(tier - 1);
    const int dy = state.TierY(tier) - state.TierY(tier - 1);
    if (dx < 0 || dx > 1 || dy < 0 || dy > 1) {
      return "tier " + std::to_string(tier) + " lies at offset " + Point(dx, dy) + " on tier " +
             std::to_string(tier - 1);
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckCodes(const GameState& state) {
  for (int tier = 1; tier <= kTierCount; ++tier) {
    const int side = TierSide(tier);
    // Every tier's full 6 × 6 slab is scanned, so slots beyond a smaller tier's side must hold 0
    // as well: for tier 4, side 3, slot (4, 1) must be 0, the interior slot (2, 2) must be 0, and
    // ring slot (1, 2) may hold 1 or 2 to 11.
    for (int y = 1; y <= kBaseSide; ++y) {
      for (int x = 1; x <= kBaseSide; ++x) {
        const int code = state.Cells(tier, x, y);
        const bool inside = x <= side && y <= side;
        const bool valid = !inside                      ? code == kInteriorCode
                           : IsRingCell(tier, x, y) ? code == kEmptyCode || IsColourCode(code)
                                                    : code == kInteriorCode;
        if (!valid) {
          return "tier " + std::to_string(tier) + " cell " + Point(x, y) + " holds code " +
                 std::to_string(code);
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckInvariants(const GameState& state) {
  // Nesting is checked before codes, so a misplaced tier is the one reported even when some cell
  // also holds a bad code.
  if (!state.GameOn) return std::nullopt;
  if (auto broken = CheckNesting(state)) return broken;
  return CheckCodes(state);
}

}  // namespace kolmaret
