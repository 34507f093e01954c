// SPDX-License-Identifier: MIT
#pragma once

#include "engine/position.h"

namespace kolmaret::engine {

// Every legal move: placements on the empty cells in sight (by ring cell),
// then the shifts nesting allows, then, when the setting allows, the turns;
// neither for the tier the opponent just shifted or turned. None once won.
void GenerateMoves(const Position& position, MoveList& list);

bool IsLegal(const Position& position, Move move);

}  // namespace kolmaret::engine

namespace kolmaret::engine {

// Leaf counts: every move is made, and so tested for a five, down to the last ply.
std::uint64_t Perft(const Position& position, int depth);

}  // namespace kolmaret::engine
