// SPDX-License-Identifier: MIT
// Where undo and redo land, so a person facing the computer is always to move after.
#pragma once

#include <cstddef>
#include <optional>

#include "game/game.h"
#include "game/players.h"

namespace kolmaret {

// Where undo and redo land, as a number of moves played. Against the
// computer, its reply is taken back together with the person's move before
// it, and comes back with it, so the person is to move after either; a redo
// stops at a win. Between two people or two computers each is one move.
// Empty when there is nothing to undo or redo.
std::optional<std::size_t> UndoTarget(const Game& game, const Players& players);
std::optional<std::size_t> RedoTarget(const Game& game, const Players& players);

}  // namespace kolmaret
