// SPDX-License-Identifier: MIT
// The words a screen reader says for the board's places, shared by every announcement.
#pragma once

#include <QString>

#include "rules/move.h"
#include "rules/visibility.h"
#include "rules/winning_lines.h"
#include "state/game_state.h"
#include "state/game_setup.h"

namespace kolmaret {

// The words a screen reader says for the board, in the installed language,
// written here alone so the cells, the move list and every announcement name
// a place the same way: the surface's column and row ("3-6" / "C6"), then
// the tier, then what lies there.

// "3" / "C": a column of the surface.
QString ColumnName(int column);
// "3-6" / "C6": a cell of the 6 × 6 surface, column first.
QString SquareName(BaseCell cell);
// "3-6 第2段" / "C6, tier 2".
QString PlaceName(BaseCell cell, int tier);
// What a code shows: a colour's name, 空き / "empty", or 内側 / "covered".
QString CodeName(int code);
// 盤面 / "Board": the board itself, when it has no other name.
QString BoardName();
// What a sighted player sees over base cell `cell`: 「3-6 第2段 赤」 / "C6, tier 2, red".
QString CellName(const GameState& state, BaseCell cell);

// The move as words, read in the position `before` it: 「3-6 第2段 に置く」 /
// "C6 on tier 2", 「第3段を上へ移動」 / "tier 3 shifted up", 「第2段を左へ回転」 /
// "tier 2 turned left".
QString MoveWords(const GameState& before, Move move);
// What a shift arrow or turn button does: 「第3段を上へ移動」 / "Shift tier 3 up".
QString ButtonName(Move move);
// 「青: 第3段を上へ移動」 / "Blue: tier 3 shifted up".
QString MoveAnnouncement(int colourCode, const GameState& before, Move move);
// 「赤の勝ち: 1行目 1列から5列」 / "Red wins: row 1, A to E".
QString WinAnnouncement(int colourCode, const WinningLine& line);
// Why the rules refuse `move` in `before`, where that is cheap to tell:
// "Not allowed: tier 3 was just shifted"; a bare "Not allowed" otherwise.
QString RefusalAnnouncement(const GameState& before, const GameSetup& settings, Move move);
// Everything stacked over base cell `cell`, bottom to top, and where each
// tier lies: what the I key reads.
QString StackReading(const GameState& state, BaseCell cell);
// 「第3段: 左上から右へ1、下へ0」 / "tier 3: 1 right, 0 down from the top left".
QString TierPosition(const GameState& state, int tier);

}  // namespace kolmaret
