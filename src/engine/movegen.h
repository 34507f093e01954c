// SPDX-License-Identifier: MIT
// Move generation, perft and replaying a game on the engine's position.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/position.h"

namespace kolmaret::engine {

// Every legal move: placements on the empty cells in sight (by ring cell),
// then the shifts nesting allows, then, when the setting allows, the turns;
// neither for the tier the opponent just shifted or turned. None once won.
void GenerateMoves(const Position& position, MoveList& list);

bool IsLegal(const Position& position, Move move);

}  // namespace kolmaret::engine

namespace kolmaret::engine {

// A game replayed from its start settings and moves: the position reached and
// the keys of the positions before it (for the search's repetition rule), or
// the first move that is not legal, counted from 1, and why.
struct Replay {
  std::optional<Position> position;
  std::vector<std::uint64_t> history;
  int badMove = 0;
  std::string error;
};
Replay ReplayMoves(Layout layout, Rotation rotation, std::span<const kolmaret::Move> moves);

// Leaf counts: every move is made, and so tested for a five, down to the last ply.
std::uint64_t Perft(const Position& position, int depth);

}  // namespace kolmaret::engine
