// SPDX-License-Identifier: MIT
// Where undo and redo land, stepping over the computer's replies.
#include "game/undo_rule.h"

namespace kolmaret {

namespace {

// One side is the computer's and the other a person's.
bool AgainstComputer(const Players& players) {
  return !players.BothComputers() && (players.Seat(1).IsComputer() || players.Seat(2).IsComputer());
}

bool ComputerToMove(const Game& game, const Players& players) {
  return players.Seat(game.State().CurrentPlayer).IsComputer();
}

}  // namespace

std::optional<std::size_t> UndoTarget(const Game& game, const Players& players) {
  Game back = game;
  if (!back.Undo()) return std::nullopt;
  while (AgainstComputer(players) && ComputerToMove(back, players) && back.CanUndo()) back.Undo();
  return back.Played();
}

std::optional<std::size_t> RedoTarget(const Game& game, const Players& players) {
  Game forward = game;
  if (forward.Redo() == Outcome::Ignored) return std::nullopt;
  while (AgainstComputer(players) && forward.State().Winner == 0 && ComputerToMove(forward, players) &&
         forward.CanRedo()) {
    forward.Redo();
  }
  return forward.Played();
}

}  // namespace kolmaret
