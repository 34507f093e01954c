// SPDX-License-Identifier: MIT
// The threat search: wins made of moves that each leave a five to complete.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/position.h"

namespace kolmaret::engine {

struct ThreatLimits {
  int ownMoves = 6;             // the longest win looked for, in the attacker's own moves
  std::uint64_t nodes = 0;      // positions made; 0 for no bound
  std::int64_t movetimeMs = 0;  // 0 for no bound
};

// A forced win of the side to move: its first move and how many own moves
// the win takes at most.
struct ThreatWin {
  Move first;
  int ownMoves = 0;
};

struct ThreatResult {
  std::optional<ThreatWin> win;  // the shortest found, or none
  std::uint64_t nodes = 0;
};

// Looks for a win of the side to move made of threats: each of its moves
// leaves it a five to complete next, and every legal reply of the opponent
// that does not lose at once is followed by another such move, until a five
// is made or no reply stops it. Every reply is tried, so a win found is
// forced whatever the opponent does; a position is never taken as a draw or
// a win for having come back. Stops at the limits or when `stop` turns true,
// from any thread, with what was proven by then.
ThreatResult FindThreatWin(const Position& position, const ThreatLimits& limits, const std::atomic<bool>& stop);

// Threat searches, one after another, that share what they prove: that a
// position is won within some moves, and with which move, or that it has
// no threat win within some moves. A later search of a position an earlier
// one reached starts from that. For positions that follow from one another,
// as when a claimed win is walked move by move; each search alone is
// FindThreatWin's.
class ThreatProver {
 public:
  ThreatProver();
  ~ThreatProver();
  ThreatProver(const ThreatProver&) = delete;
  ThreatProver& operator=(const ThreatProver&) = delete;

  ThreatResult FindWin(const Position& position, const ThreatLimits& limits, const std::atomic<bool>& stop);
  // FindRefutedMoves's search, its proofs kept for the searches after it.
  std::uint64_t FindRefutedMoves(const Position& position, const ThreatLimits& limits, std::uint64_t nodesPerMove,
                                 const std::atomic<bool>& stop, const std::function<void(Move, int)>& refuted,
                                 Move first = {});

 private:
  struct Table;
  std::unique_ptr<Table> table_;
};

// Looks, after each legal move of the side to move, for such a win of the
// opponent, and calls `refuted` with the move and the length of the
// opponent's shortest win in its own moves, as each is proven; `first`, if
// legal, is looked at first. `limits` bound the whole; `nodesPerMove` (0 for
// none) each move's search. Returns the positions made.
std::uint64_t FindRefutedMoves(const Position& position, const ThreatLimits& limits, std::uint64_t nodesPerMove,
                               const std::atomic<bool>& stop, const std::function<void(Move, int)>& refuted,
                               Move first = {});

}  // namespace kolmaret::engine
