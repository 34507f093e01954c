// SPDX-License-Identifier: MIT
// One entry for every kind of move, and the list of the moves it would accept.
#include "rules/play.h"

#include "rules/move_record.h"
#include "rules/place_piece.h"
#include "rules/rotate_tier.h"
#include "rules/shift_tier.h"
#include "rules/visibility.h"

namespace kolmaret {

// Each handler makes its own game-running and range checks, so only a move of kind None is turned
// away here.
Outcome Play(GameState& state, const GameSetup& settings, Move move) {
  switch (move.Kind()) {
    case Action::Placement: return PlacePiece(state, settings, move.Tier(), move.X(), move.Y());
    case Action::Shift: return ShiftTier(state, settings, move.Tier(), move.ShiftDir());
    case Action::Rotation: return RotateTier(state, settings, move.Tier(), move.RotateDir());
    case Action::None: break;
  }
  return Outcome::Ignored;
}

std::vector<Move> LegalMoves(const GameState& state, const GameSetup& settings) {
  std::vector<Move> moves;
  if (!InProgress(state)) return moves;
  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column) {
      // Every base cell shows exactly one tier cell, and no two base cells show the same one, so
      // each empty cell in sight is listed once.
      const TierCell cell = VisibleCell(state, {column, row});
      if (state.Cells(cell.tier, cell.x, cell.y) == kEmptyCode) moves.push_back(Move::Placement(cell.tier, cell.x, cell.y));
    }
  }
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    // Skipping a blocked tier here follows ShiftTier, which refuses that tier before it tests the
    // nesting rule.
    if (OpponentJustMovedTier(state, tier)) continue;
    for (auto direction : {ShiftDirection::Up, ShiftDirection::Left, ShiftDirection::Right, ShiftDirection::Down}) {
      if (TestShift(state, tier, direction)) moves.push_back(Move::Shift(tier, direction));
    }
  }
  if (settings.RotationRule != Rotation::Allowed) return moves;
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    if (OpponentJustMovedTier(state, tier)) continue;
    // RotateTier refuses nothing beyond the setting and the blocked tier, so every turn of every
    // other movable tier is listed: eight turns when no tier is blocked.
    for (auto direction : {RotateDirection::Left, RotateDirection::Right}) moves.push_back(Move::Rotation(tier, direction));
  }
  return moves;
}

}  // namespace kolmaret
