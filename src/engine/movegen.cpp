// SPDX-License-Identifier: MIT
// Move generation, perft and replaying a game on the engine's position.
#include "engine/movegen.h"

#include <algorithm>
#include <bit>

namespace kolmaret::engine {

// Resets the list first, so one list can be reused across calls. A won position yields no moves at
// all, which is how Perft and the search see an end. Placements come first, then shifts, then
// turns; the tier shifted or turned last is skipped for both.
void GenerateMoves(const Position& position, MoveList& list) {
  list.size = 0;
  if (position.GameOver()) return;
  // Each pass clears the lowest set bit and places on its index, so placements come in rising
  // ring-cell order.
  for (Bitboard empty = position.Empty(); empty != 0; empty &= empty - 1) {
    list.Add(Move::Placement(std::countr_zero(empty)));
  }
  const TierLayout layout = position.Layout();
  const int blocked = position.BlockedTier();
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    if (tier == blocked) continue;
    // A tier lies at offset 0 or 1 on each axis, so exactly one of up and
    // down and one of left and right can be made.
    list.Add(Move::Shift(tier, OffsetY(layout, tier) != 0 ? ShiftDirection::Up : ShiftDirection::Down));
    list.Add(Move::Shift(tier, OffsetX(layout, tier) != 0 ? ShiftDirection::Left : ShiftDirection::Right));
  }
  // Turns are offered only when the game's settings allow them.
  if (!position.RotationAllowed()) return;
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    if (tier == blocked) continue;
    list.Add(Move::Rotation(tier, RotateDirection::Left));
    list.Add(Move::Rotation(tier, RotateDirection::Right));
  }
}

// Builds the whole move list for each query. ReplayMoves pays this once per replayed move.
bool IsLegal(const Position& position, Move move) {
  MoveList list;
  GenerateMoves(position, list);
  return std::find(list.begin(), list.end(), move) != list.end();
}

}  // namespace kolmaret::engine

namespace kolmaret::engine {

// A position already won has no moves, so it adds no leaves unless depth is 0. Each child is
// played even at depth 1, so every leaf's move goes through Play's test for a five.
std::uint64_t Perft(const Position& position, int depth) {
  if (depth == 0) return 1;
  MoveList list;
  GenerateMoves(position, list);
  std::uint64_t count = 0;
  for (const Move move : list) {
    Position child = position;
    child.Play(move);
    count += depth == 1 ? 1 : Perft(child, depth - 1);
  }
  return count;
}

}  // namespace kolmaret::engine

namespace kolmaret::engine {

// On the first bad move, `position` stays empty, `history` is cleared and `badMove` is 1-based:
// with three moves and the second illegal, it is 2. Otherwise `history` holds one key per move,
// each taken before that move, so the final position's own key is not in it.
Replay ReplayMoves(Layout layout, Rotation rotation, std::span<const kolmaret::Move> moves) {
  Replay replay;
  Position position = Position::Start(layout, rotation);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::optional<Move> move = FromCoreMove(moves[i]);
    if (position.GameOver() || !move || !IsLegal(position, *move)) {
      replay.badMove = static_cast<int>(i) + 1;
      replay.error = position.GameOver() ? "the game is already won" : "not a legal move here";
      replay.history.clear();
      return replay;
    }
    replay.history.push_back(position.Key());
    position.Play(*move);
  }
  replay.position = position;
  return replay;
}

}  // namespace kolmaret::engine
