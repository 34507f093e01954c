// SPDX-License-Identifier: MIT
#include "rules/move_record.h"

#include <cassert>

#include "state/tables.h"

namespace kolmaret {

namespace {

char Digit(int number) { return static_cast<char>('0' + number % 10); }

}  // namespace

std::string RecordOf(const GameState& state) {
  switch (state.LastAction) {
    case Action::Placement:
      return {Digit(state.PlacedTier), Digit(state.CellX), Digit(state.CellY)};
    case Action::Shift:
      return {Digit(state.ChosenTier), DirLetter(state.ShiftDir), 'm'};
    case Action::Rotation:
      return {Digit(state.ChosenTier), DirLetter(state.RotateDir), 'r'};
    case Action::None:
      break;
  }
  assert(false && "a move is recorded only after it was made");
  return {};
}

void RecordMove(GameState& state) {
  const auto index = static_cast<std::size_t>(state.MoveCount - 1);
  if (state.MoveRecord.size() <= index) state.MoveRecord.resize(index + 1);
  state.MoveRecord[index] = RecordOf(state);
}

bool OpponentJustMovedTier(const GameState& state, int tier) {
  if (state.LastAction != Action::Shift && state.LastAction != Action::Rotation) return false;
  const int previous = state.MoveCount - 1;
  if (previous < 1) return false;
  const std::string& record = state.MoveRecord[static_cast<std::size_t>(previous - 1)];
  return !record.empty() && record.front() == Digit(tier);
}

}  // namespace kolmaret
