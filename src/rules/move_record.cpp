// SPDX-License-Identifier: MIT
// The record of a game's moves, and the optional rule against moving back the tier just moved.
#include "rules/move_record.h"

namespace kolmaret {

std::vector<std::string> MoveRecordOf(std::span<const Move> moves) {
  std::vector<std::string> record;
  record.reserve(moves.size());
  for (const Move move : moves) record.push_back(move.Notation());
  return record;
}

bool OpponentJustMovedTier(const GameState& state, int tier) {
  return (state.LastAction == Action::Shift || state.LastAction == Action::Rotation) && state.LastTier == tier;
}

}  // namespace kolmaret
