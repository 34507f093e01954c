// SPDX-License-Identifier: MIT
// The board as a screen reader meets it: a table of cells named as a player would say them.
#pragma once

#include "rules/visibility.h"
#include "state/game_state.h"

namespace kolmaret {

class BoardView;

// The board to a screen reader: a table of the 6 × 6 surface, rows top to
// bottom and columns left to right, each cell named as CellName says what a
// sighted player sees there. Registered once; Qt creates the interfaces only
// when an assistive client asks for them.
void InstallBoardAccessibility();

// The cell under the keyboard's cursor becomes the accessible focus.
void NotifyCursorFocus(BoardView* board);
// Each cell whose name differs between `before` and what the board shows now
// says so.
void NotifyCellsChanged(BoardView* board, const GameState& before);

}  // namespace kolmaret
