// SPDX-License-Identifier: MIT
// The search: its limits, the levels, its result and its info lines.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/evaluate.h"
#include "engine/position.h"
#include "engine/threats.h"
#include "engine/tt.h"

namespace kolmaret::engine {

// A search's verdict for the side to move: a proven win with its Nth own
// move, a proven loss at the opponent's Nth move, or an estimate.
struct Score {
  enum class Kind { Estimate, Win, Loss };
  Kind kind = Kind::Estimate;
  int value = 0;  // N for a win or loss, else hundredths

  static Score FromInternal(int internal);
  std::string Text() const;  // "win 2", "loss 1", "cp 35"
  friend bool operator==(const Score&, const Score&) = default;
};

struct Limits {
  int depth = 0;                // plies ahead; 0 for no bound
  std::int64_t movetimeMs = 0;  // 0 for no bound
  std::uint64_t nodes = 0;      // 0 for no bound
  int noise = 0;                // evaluation blur of the weak levels
  // Threads searching together through the shared table; the first one's
  // result is the answer. More than one makes the search's course depend on
  // timing, so a fixed depth may answer differently from run to run.
  int threads = 1;
  // Positions the threat search may make at the root before the full-width
  // search; 0 for none. With a move time it also takes a twentieth of that.
  // With a second thread it runs there instead, beside the full-width
  // search, sixteen times as long and up to a quarter of the move time.
  std::uint64_t threatNodes = 0;
  EvalWeights weights{};
};

// The threads a strong search uses unless told: the machine's cores, at
// least 1 and at most kMostThreads.
inline constexpr int kMostThreads = 8;
int DefaultThreads();

// What the threat search at the root gets of a search's limits, on the
// searching thread or on a thread of its own.
ThreatLimits RootThreatLimits(const Limits& limits, bool ownThread = false);

// What the levels 1 (弱い) to 5 (強い) search.
Limits LevelLimits(int level);
inline constexpr int kWeakestLevel = 1;
inline constexpr int kStrongestLevel = 5;

struct SearchInfo {
  int depth = 0;
  Score score;
  std::uint64_t nodes = 0;
  std::uint64_t nodesPerSecond = 0;
  std::vector<Move> pv;
};
using InfoCallback = std::function<void(const SearchInfo&)>;

struct SearchResult {
  Move best;  // none only when the game is already won
  Score score;
  int depth = 0;
  std::uint64_t nodes = 0;
  std::vector<Move> pv;
};

// Searches by iterative deepening until a limit is reached or `stop` turns
// true, which may happen from another thread; the result is then the best of
// the last finished depth, or, when the time or the nodes ran out, a move
// that beat it at the unfinished depth. `history` holds the keys of the positions the game
// went through before this one: a position repeated on the line counts as a
// draw. Runs on the calling thread with a table of that thread.
SearchResult Search(const Position& position, const Limits& limits, const std::atomic<bool>& stop,
                    const InfoCallback& info = {}, std::span<const std::uint64_t> history = {});

// The same with a table the caller owns, kept from one search to the next.
SearchResult Search(TranspositionTable& table, const Position& position, const Limits& limits,
                    const std::atomic<bool>& stop, const InfoCallback& info = {},
                    std::span<const std::uint64_t> history = {});

}  // namespace kolmaret::engine
