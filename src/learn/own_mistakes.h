// SPDX-License-Identifier: MIT
// A player's own missed wins, found by a game's review, as puzzle candidates.
#pragma once

#include <string>
#include <vector>

#include "engine/review.h"
#include "learn/puzzle.h"

namespace kolmaret::learn {

// Every missed win (Judgement::MissedWin) of `player` (0 for the first, 1 for
// the second) in `review` as a puzzle: the game's moves up to the position,
// N as the review proved it, the review's better move as the answer. Only
// candidates: each is proven (a win in exactly N, one first move) before it
// joins the player's list. A judgement whose N is out of the puzzles' range,
// or whose move does not stand in its position, gives none.
std::vector<Puzzle> MissedWinPuzzles(const engine::Review& review, int player);

// The id of such a puzzle, the same for the same game and position:
// "own-" and sixteen hex digits of a hash of the setting and the moves.
std::string OwnPuzzleId(const Puzzle& puzzle);

}  // namespace kolmaret::learn
