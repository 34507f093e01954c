// SPDX-License-Identifier: MIT
// The threat search and the search for the opponent's threat wins after each move.
#include "engine/threats.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <functional>
#include <vector>

#include "engine/evaluate.h"
#include "engine/movegen.h"

namespace kolmaret::engine {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCheckEvery = 1024;
constexpr int kTableBits = 15;

// What is known of a position with the attacker to move: a win within
// `proved` own moves (0 for none) starting with `move`, and no threat win
// within `refuted` own moves.
struct ThreatEntry {
  std::uint64_t key = 0;
  Move move;
  std::uint8_t proved = 0;
  std::uint8_t refuted = 0;
};

// An attacker's move that leaves a five to complete, the position it makes
// and the defender's replies that neither win nor lose at once.
struct Threat {
  Move move;
  Position after;
  MoveList defences;
};

using ThreatTable = std::vector<ThreatEntry>;

ThreatTable MakeThreatTable() { return ThreatTable(std::size_t{1} << kTableBits); }

class ThreatSearcher {
 public:
  // What `table` holds is proven whatever the limits it was found under,
  // so one table may serve one search after another.
  ThreatSearcher(const ThreatLimits& limits, const std::atomic<bool>& stop, ThreatTable& table)
      : limits_(limits), stop_(stop), start_(Clock::now()), nodeLimit_(limits.nodes), table_(table) {}

  // Whether the side to move wins by threats within `ownMoves`; on a win,
  // `first` is its move. A false is a proof of none only while !Aborted().
  // `noFive`: the caller has seen that the side to move has no five to make.
  bool Attack(const Position& position, int ownMoves, Move& first, bool noFive = false);
  bool Aborted() const { return aborted_; }
  // Whether the time is up or `stop` came, not just the positions spent.
  bool OutOfTime() const { return outOfTime_; }
  std::uint64_t Nodes() const { return nodes_; }
  // A fresh allowance of `nodes` positions (0 for no bound), the table kept.
  void Allow(std::uint64_t nodes) {
    nodeLimit_ = nodes == 0 ? 0 : nodes_ + nodes;
    aborted_ = outOfTime_;
  }

 private:
  Move WinningMove(const Position& position);
  bool FindDefences(const Position& position, bool firstOnly, MoveList& defences);
  Position Made(const Position& position, Move move);
  ThreatEntry& Slot(std::uint64_t key) { return table_[key & ((std::size_t{1} << kTableBits) - 1)]; }
  void StoreWin(std::uint64_t key, Move move, int ownMoves);
  void StoreNoWin(std::uint64_t key, int ownMoves);

  const ThreatLimits& limits_;
  const std::atomic<bool>& stop_;
  Clock::time_point start_;
  std::uint64_t nodes_ = 0;
  std::uint64_t nodeLimit_;
  bool aborted_ = false;
  bool outOfTime_ = false;
  ThreatTable& table_;
};

Position ThreatSearcher::Made(const Position& position, Move move) {
  Position next = position;
  next.Play(move);
  ++nodes_;
  if (nodeLimit_ != 0 && nodes_ >= nodeLimit_) aborted_ = true;
  if (nodes_ % kCheckEvery == 0) {
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    if (stop_.load(std::memory_order_relaxed) || (limits_.movetimeMs != 0 && elapsedMs >= limits_.movetimeMs)) {
      aborted_ = outOfTime_ = true;
    }
  }
  return next;
}

void ThreatSearcher::StoreWin(std::uint64_t key, Move move, int ownMoves) {
  ThreatEntry& entry = Slot(key);
  // Reaching this far means no win in one.
  const std::uint8_t refuted = entry.key == key ? entry.refuted : std::uint8_t{1};
  entry = {key, move, static_cast<std::uint8_t>(ownMoves), refuted};
}

void ThreatSearcher::StoreNoWin(std::uint64_t key, int ownMoves) {
  ThreatEntry& entry = Slot(key);
  if (entry.key != key) entry = {key, {}, 0, 0};
  entry.refuted = static_cast<std::uint8_t>(std::max<int>(entry.refuted, ownMoves));
}

// A move that makes the five of the side to move at once, or none. A
// placement can only complete a line through its own cell, which the line
// tables answer; a shift or a turn moves whole tiers, so each is made.
Move ThreatSearcher::WinningMove(const Position& position) {
  const int side = position.SideToMove();
  const Bitboard cells = WinningCells(position.Surface(side), position.Surface(1 - side));
  if (cells != 0) {
    return Move::Placement(kTables.visibleCell[position.Layout()][static_cast<std::size_t>(std::countr_zero(cells))]);
  }
  MoveList list;
  GenerateMoves(position, list);
  for (const Move move : list) {
    if (move.Kind() == Action::Placement) continue;
    if (Made(position, move).Winner() == side + 1) return move;
  }
  return {};
}

// The defender's replies after which the attacker has no five to make at
// once (with `firstOnly`, the first of them), or false when some reply makes
// the defender's own five. The likeliest defences are tried first: the
// placements on the attacker's winning cells, then the shifts and turns.
bool ThreatSearcher::FindDefences(const Position& position, bool firstOnly, MoveList& defences) {
  const int defender = position.SideToMove();
  defences.size = 0;
  if (WinningCells(position.Surface(defender), position.Surface(1 - defender)) != 0) return false;
  MoveList replies;
  GenerateMoves(position, replies);
  const Bitboard blocks = WinningCells(position.Surface(1 - defender), position.Surface(defender));
  const auto& origin = kTables.originIndex[position.Layout()];
  const auto rank = [&](Move move) {
    if (move.Kind() != Action::Placement) return 1;
    const auto cell = static_cast<std::size_t>(move.RingCell());
    return (blocks >> (origin[kTables.place[cell].tier] + kTables.localIndex[cell])) & 1 ? 0 : 2;
  };
  std::stable_sort(replies.moves.begin(), replies.moves.begin() + replies.size,
                   [&](Move a, Move b) { return rank(a) < rank(b); });
  for (const Move reply : replies) {
    const Position next = Made(position, reply);
    if (next.GameOver()) {
      if (next.Winner() == defender + 1) return false;
      continue;  // the reply made the attacker's five
    }
    if (WinningMove(next).IsNone()) {
      defences.Add(reply);
      if (firstOnly) break;
    }
    if (aborted_) break;
  }
  return true;
}

bool ThreatSearcher::Attack(const Position& position, int ownMoves, Move& first, bool noFive) {
  if (const Move win = noFive ? Move() : WinningMove(position); !win.IsNone()) {
    first = win;
    return true;
  }
  if (ownMoves == 1 || aborted_) return false;
  if (const ThreatEntry& entry = Slot(position.Key()); entry.key == position.Key()) {
    if (entry.proved != 0 && entry.proved <= ownMoves) {
      first = entry.move;
      return true;
    }
    if (entry.refuted >= ownMoves) return false;
  }

  MoveList moves;
  GenerateMoves(position, moves);
  std::array<Threat, kMaxMoves> threats;
  int threatCount = 0;
  for (const Move move : moves) {
    if (aborted_) return false;
    const Position after = Made(position, move);
    // A move that makes a five was found above; one that makes only the
    // defender's loses.
    if (after.GameOver()) continue;
    // A four the attacker leaves the defender wins before any threat counts.
    const int defender = after.SideToMove();
    if (WinningCells(after.Surface(defender), after.Surface(1 - defender)) != 0) continue;
    if (WinningMove(after.Passed()).IsNone()) continue;
    Threat& threat = threats[static_cast<std::size_t>(threatCount)];
    // With one move left only a threat without an answer wins.
    if (!FindDefences(after, ownMoves == 2, threat.defences)) continue;
    if (aborted_) return false;
    threat.move = move;
    threat.after = after;
    if (threat.defences.size == 0) {
      first = move;
      StoreWin(position.Key(), move, 2);
      return true;
    }
    ++threatCount;
  }
  if (aborted_) return false;

  // The threats with the fewest answers first: they are the likeliest to win
  // and the cheapest to refute.
  std::array<int, kMaxMoves> order;
  for (int i = 0; i < threatCount; ++i) order[static_cast<std::size_t>(i)] = i;
  std::stable_sort(order.begin(), order.begin() + threatCount, [&](int a, int b) {
    return threats[static_cast<std::size_t>(a)].defences.size < threats[static_cast<std::size_t>(b)].defences.size;
  });
  for (int i = 0; i < threatCount; ++i) {
    const Threat& threat = threats[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
    bool everyDefenceLoses = true;
    for (const Move defence : threat.defences) {
      Move next;
      if (!Attack(Made(threat.after, defence), ownMoves - 1, next, true)) {
        everyDefenceLoses = false;
        break;
      }
    }
    if (aborted_) return false;
    if (everyDefenceLoses) {
      first = threat.move;
      StoreWin(position.Key(), threat.move, ownMoves);
      return true;
    }
  }
  StoreNoWin(position.Key(), ownMoves);
  return false;
}

}  // namespace

struct ThreatProver::Table {
  ThreatTable entries = MakeThreatTable();
};

ThreatProver::ThreatProver() : table_(std::make_unique<Table>()) {}
ThreatProver::~ThreatProver() = default;

ThreatResult FindThreatWin(const Position& position, const ThreatLimits& limits, const std::atomic<bool>& stop) {
  return ThreatProver().FindWin(position, limits, stop);
}

ThreatResult ThreatProver::FindWin(const Position& position, const ThreatLimits& limits, const std::atomic<bool>& stop) {
  ThreatResult result;
  if (position.GameOver()) return result;
  ThreatSearcher searcher(limits, stop, table_->entries);
  for (int ownMoves = 1; ownMoves <= limits.ownMoves; ++ownMoves) {
    Move first;
    if (searcher.Attack(position, ownMoves, first)) {
      result.win = ThreatWin{first, ownMoves};
      break;
    }
    if (searcher.Aborted()) break;
  }
  result.nodes = searcher.Nodes();
  return result;
}

std::uint64_t FindRefutedMoves(const Position& position, const ThreatLimits& limits, std::uint64_t nodesPerMove,
                               const std::atomic<bool>& stop, const std::function<void(Move, int)>& refuted,
                               Move first) {
  return ThreatProver().FindRefutedMoves(position, limits, nodesPerMove, stop, refuted, first);
}

std::uint64_t ThreatProver::FindRefutedMoves(const Position& position, const ThreatLimits& limits,
                                             std::uint64_t nodesPerMove, const std::atomic<bool>& stop,
                                             const std::function<void(Move, int)>& refuted, Move first) {
  if (position.GameOver()) return 0;
  ThreatSearcher searcher(limits, stop, table_->entries);
  MoveList moves;
  GenerateMoves(position, moves);
  std::stable_partition(moves.moves.begin(), moves.moves.begin() + moves.size, [&](Move move) { return move == first; });
  for (const Move move : moves) {
    Position after = position;
    after.Play(move);
    if (after.GameOver()) continue;
    searcher.Allow(nodesPerMove);
    // Shortest first, so that the length given is the opponent's quickest.
    for (int ownMoves = 1; ownMoves <= limits.ownMoves; ++ownMoves) {
      Move first;
      if (searcher.Attack(after, ownMoves, first)) {
        refuted(move, ownMoves);
        break;
      }
      if (searcher.Aborted()) break;
    }
    if (searcher.OutOfTime()) break;
  }
  return searcher.Nodes();
}

}  // namespace kolmaret::engine
