// SPDX-License-Identifier: MIT
#include "engine/search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "engine/evaluate.h"
#include "engine/movegen.h"

namespace kolmaret::engine {

Score Score::FromInternal(int internal) {
  // A game ends on some ply p from here; the mover's Nth own move is ply 2N - 1
  // and the opponent's Nth is ply 2N, so N = (p + 1) / 2 either way.
  if (internal >= kMateBound) return {Kind::Win, (kMateScore - internal + 1) / 2};
  if (internal <= -kMateBound) return {Kind::Loss, (kMateScore + internal + 1) / 2};
  return {Kind::Estimate, internal};
}

std::string Score::Text() const {
  switch (kind) {
    case Kind::Win: return "win " + std::to_string(value);
    case Kind::Loss: return "loss " + std::to_string(value);
    case Kind::Estimate: break;
  }
  return "cp " + std::to_string(value);
}

ThreatLimits RootThreatLimits(const Limits& limits) {
  // Up to seven own moves, within a twentieth of the move time: in a game with
  // turns it often spends it all without finding a win.
  return {.ownMoves = 7, .nodes = limits.threatNodes, .movetimeMs = limits.movetimeMs / 20};
}

Limits LevelLimits(int level) {
  switch (std::clamp(level, kWeakestLevel, kStrongestLevel)) {
    case 1: return {.depth = 1, .noise = 120};
    case 2: return {.depth = 2, .noise = 30};
    case 3: return {.depth = 3};
    case 4: return {.depth = 5, .movetimeMs = 120};
    default: return {.movetimeMs = 2000, .threatNodes = 1'000'000};
  }
}

int DefaultThreads() {
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInfinity = kMateScore + 1;
constexpr int kCheckEvery = 4096;
constexpr int kTableDepth = 2;

int ToTable(int score, int ply) { return score >= kMateBound ? score + ply : score <= -kMateBound ? score - ply : score; }
int FromTable(int score, int ply) { return score >= kMateBound ? score - ply : score <= -kMateBound ? score + ply : score; }

class Searcher {
 public:
  Searcher(TranspositionTable& table, const Limits& limits, const std::atomic<bool>& stop,
           std::span<const std::uint64_t> history, int firstDepth = 1)
      : table_(table), limits_(limits), stop_(stop), history_(history), firstDepth_(firstDepth), start_(Clock::now()) {}

  SearchResult Run(const Position& root, const InfoCallback& info);

 private:
  int Negamax(const Position& position, int depth, int alpha, int beta, int ply);
  void OrderMoves(const Position& position, MoveList& list, Move ttMove, int ply, std::array<int, kMaxMoves>& keys) const;
  bool Repeated(std::uint64_t key, int ply) const;
  void CountNode();
  std::int64_t ElapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
  }

  TranspositionTable& table_;
  const Limits& limits_;
  const std::atomic<bool>& stop_;
  std::span<const std::uint64_t> history_;
  int firstDepth_;
  Clock::time_point start_;
  std::uint64_t nodes_ = 0;
  bool aborted_ = false;

  std::array<std::uint64_t, kMaxPly + 1> pathKeys_{};
  // Where the line last placed a piece: no position before it can come back.
  std::array<int, kMaxPly + 1> lastPlacement_{};
  std::array<std::array<Move, kMaxPly + 1>, kMaxPly + 1> pv_{};
  std::array<int, kMaxPly + 1> pvLength_{};
  std::array<std::array<Move, 2>, kMaxPly + 1> killers_{};
  std::array<std::array<int, Move::kCodeCount>, 2> historyScore_{};
};

void Searcher::CountNode() {
  ++nodes_;
  if (nodes_ % kCheckEvery != 0) return;
  if (stop_.load(std::memory_order_relaxed) || (limits_.nodes != 0 && nodes_ >= limits_.nodes) ||
      (limits_.movetimeMs != 0 && ElapsedMs() >= limits_.movetimeMs)) {
    aborted_ = true;
  }
}

bool Searcher::Repeated(std::uint64_t key, int ply) const {
  for (int earlier = ply - 2; earlier >= lastPlacement_[static_cast<std::size_t>(ply)]; earlier -= 1) {
    if (pathKeys_[static_cast<std::size_t>(earlier)] == key) return true;
  }
  if (lastPlacement_[static_cast<std::size_t>(ply)] == 0) {
    return std::find(history_.begin(), history_.end(), key) != history_.end();
  }
  return false;
}

void Searcher::OrderMoves(const Position& position, MoveList& list, Move ttMove, int ply,
                          std::array<int, kMaxMoves>& keys) const {
  const int side = position.SideToMove();
  const Bitboard own = position.Surface(side);
  const Bitboard opponent = position.Surface(1 - side);
  // No cell of the mover completes a five here: Negamax has already played it.
  const Bitboard blocks = WinningCells(opponent, own);
  const Bitboard threats = ThreatCells(own, opponent);
  const auto& origin = kTables.originIndex[position.Layout()];
  for (int i = 0; i < list.size; ++i) {
    const Move move = list.moves[static_cast<std::size_t>(i)];
    int key = historyScore_[static_cast<std::size_t>(side)][move.Code()];
    if (move == ttMove) {
      key = 1 << 30;
    } else if (move.Kind() == Action::Placement) {
      const auto cell = static_cast<std::size_t>(move.RingCell());
      const Bitboard at = Bitboard{1} << (origin[kTables.place[cell].tier] + kTables.localIndex[cell]);
      if (at & blocks) key = 1 << 28;
      else if (at & threats) key = (1 << 27) + std::popcount(threats & at);
    }
    if (move == killers_[static_cast<std::size_t>(ply)][0]) key = std::max(key, 1 << 26);
    else if (move == killers_[static_cast<std::size_t>(ply)][1]) key = std::max(key, (1 << 26) - 1);
    keys[static_cast<std::size_t>(i)] = key;
  }
}

int Searcher::Negamax(const Position& position, int depth, int alpha, int beta, int ply) {
  pvLength_[static_cast<std::size_t>(ply)] = ply;
  const int side = position.SideToMove();
  const Bitboard own = position.Surface(side);
  const Bitboard opponent = position.Surface(1 - side);
  if (depth <= 0 || ply >= kMaxPly - 1) {
    const int score = Evaluate(position, limits_.noise, ply, limits_.weights);
    if (score < kMateBound) return score;
  }
  // A four with its fifth cell free wins at once: that cell is always in sight and empty.
  if (const Bitboard wins = WinningCells(own, opponent); wins != 0) {
    const int cell = kTables.visibleCell[position.Layout()][static_cast<std::size_t>(std::countr_zero(wins))];
    pv_[static_cast<std::size_t>(ply)][static_cast<std::size_t>(ply)] = Move::Placement(cell);
    pvLength_[static_cast<std::size_t>(ply)] = ply + 1;
    return kMateScore - (ply + 1);
  }

  const bool pvNode = beta - alpha > 1;
  Move ttMove;
  // Nodes just above the leaves are too many and too cheap to be worth a
  // cache miss in the table.
  const std::optional<TableEntry> entry = depth >= kTableDepth ? table_.Probe(position.Key()) : std::nullopt;
  if (entry) {
    ttMove = entry->move;
    const int score = FromTable(entry->score, ply);
    if (!pvNode && entry->depth >= depth &&
        (entry->bound == Bound::Exact || (entry->bound == Bound::Lower && score >= beta) ||
         (entry->bound == Bound::Upper && score <= alpha))) {
      return score;
    }
  }

  MoveList list;
  GenerateMoves(position, list);
  std::array<int, kMaxMoves> keys;
  OrderMoves(position, list, ttMove, ply, keys);

  const int alphaAtStart = alpha;
  int best = -kInfinity;
  Move bestMove;
  for (int i = 0; i < list.size; ++i) {
    // Selection sort: a cut-off usually comes before the list is sorted.
    int pick = i;
    for (int j = i + 1; j < list.size; ++j) {
      if (keys[static_cast<std::size_t>(j)] > keys[static_cast<std::size_t>(pick)]) pick = j;
    }
    std::swap(list.moves[static_cast<std::size_t>(i)], list.moves[static_cast<std::size_t>(pick)]);
    std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(pick)]);
    const Move move = list.moves[static_cast<std::size_t>(i)];

    Position child = position;
    child.Play(move);
    CountNode();
    int score = 0;
    if (child.GameOver()) {
      score = child.Winner() == side + 1 ? kMateScore - (ply + 1) : -(kMateScore - (ply + 1));
    } else {
      const auto next = static_cast<std::size_t>(ply + 1);
      pathKeys_[next] = child.Key();
      lastPlacement_[next] = move.Kind() == Action::Placement ? ply + 1 : lastPlacement_[static_cast<std::size_t>(ply)];
      if (Repeated(child.Key(), ply + 1)) {
        score = 0;
        pvLength_[next] = ply + 1;
      } else if (i == 0) {
        score = -Negamax(child, depth - 1, -beta, -alpha, ply + 1);
      } else {
        score = -Negamax(child, depth - 1, -alpha - 1, -alpha, ply + 1);
        if (score > alpha && score < beta) score = -Negamax(child, depth - 1, -beta, -alpha, ply + 1);
      }
    }
    if (aborted_) return 0;
    if (score > best) {
      best = score;
      bestMove = move;
      if (score > alpha) {
        alpha = score;
        auto& line = pv_[static_cast<std::size_t>(ply)];
        line[static_cast<std::size_t>(ply)] = move;
        const int childEnd = child.GameOver() ? ply + 1 : pvLength_[static_cast<std::size_t>(ply + 1)];
        for (int p = ply + 1; p < childEnd; ++p) {
          line[static_cast<std::size_t>(p)] = pv_[static_cast<std::size_t>(ply + 1)][static_cast<std::size_t>(p)];
        }
        pvLength_[static_cast<std::size_t>(ply)] = childEnd;
        if (alpha >= beta) {
          if (move.Kind() != Action::Placement || keys[static_cast<std::size_t>(i)] < (1 << 26)) {
            historyScore_[static_cast<std::size_t>(side)][move.Code()] += depth * depth;
            auto& killers = killers_[static_cast<std::size_t>(ply)];
            if (killers[0] != move) killers = {move, killers[0]};
          }
          break;
        }
      }
    }
  }
  if (depth >= kTableDepth) {
    const Bound bound = best >= beta ? Bound::Lower : best > alphaAtStart ? Bound::Exact : Bound::Upper;
    table_.Store(position.Key(), ToTable(best, ply), depth, bound, bestMove);
  }
  return best;
}

SearchResult Searcher::Run(const Position& root, const InfoCallback& info) {
  SearchResult result;
  MoveList list;
  GenerateMoves(root, list);
  if (list.size == 0) return result;
  result.best = list.moves[0];
  pathKeys_[0] = root.Key();
  lastPlacement_[0] = 0;
  // A win made of threats may lie deeper than the full-width search reaches.
  std::optional<ThreatWin> threat;
  std::uint64_t threatNodes = 0;
  if (limits_.threatNodes != 0) {
    const ThreatResult found = FindThreatWin(root, RootThreatLimits(limits_), stop_);
    threat = found.win;
    threatNodes = found.nodes;
  }
  const int maxDepth = limits_.depth > 0 ? std::min(limits_.depth, kMaxPly - 2) : kMaxPly - 2;
  for (int depth = std::min(firstDepth_, maxDepth); depth <= maxDepth; ++depth) {
    const int score = Negamax(root, depth, -kInfinity, kInfinity, 0);
    if (aborted_) {
      // An unfinished first depth still names a move worth more than a guess.
      if (result.depth == 0 && pvLength_[0] > 0) result.best = pv_[0][0];
      break;
    }
    result.depth = depth;
    result.score = Score::FromInternal(score);
    result.pv.assign(pv_[0].begin(), pv_[0].begin() + pvLength_[0]);
    if (!result.pv.empty()) result.best = result.pv.front();
    result.nodes = nodes_ + threatNodes;
    if (info) {
      const auto ms = static_cast<std::uint64_t>(std::max<std::int64_t>(ElapsedMs(), 1));
      info(SearchInfo{depth, result.score, result.nodes, result.nodes * 1000 / ms, result.pv});
    }
    // A proven result within the full-width horizon cannot change any more.
    if (std::abs(score) >= kMateBound && kMateScore - std::abs(score) <= depth) break;
    // Nor can a shorter win than the threat search's appear deeper than this.
    if (threat && depth >= 2 * threat->ownMoves - 3) break;
    if (limits_.movetimeMs != 0 && ElapsedMs() * 2 >= limits_.movetimeMs) break;
    if (stop_.load(std::memory_order_relaxed)) break;
  }
  result.nodes = nodes_ + threatNodes;
  // The threat search's win is played unless the full-width search proved one
  // no longer.
  if (threat && !(result.score.kind == Score::Kind::Win && result.score.value <= threat->ownMoves)) {
    result.best = threat->first;
    result.score = {Score::Kind::Win, threat->ownMoves};
    result.pv = {threat->first};
    if (info) {
      const auto ms = static_cast<std::uint64_t>(std::max<std::int64_t>(ElapsedMs(), 1));
      info(SearchInfo{result.depth, result.score, result.nodes, result.nodes * 1000 / ms, result.pv});
    }
  }
  return result;
}

}  // namespace

SearchResult Search(TranspositionTable& table, const Position& position, const Limits& limits,
                    const std::atomic<bool>& stop, const InfoCallback& info, std::span<const std::uint64_t> history) {
  const int helperCount = std::clamp(limits.threads, 1, kMostThreads) - 1;
  if (helperCount == 0) return Searcher(table, limits, stop, history).Run(position, info);
  // Helpers search the same position through the shared table, every other
  // one a ply ahead, and leave there what the first thread then need not
  // search again. They stop when it has its answer.
  table.Allocate();
  std::atomic<bool> helpersStop{false};
  const Limits helperLimits{.noise = limits.noise, .weights = limits.weights};
  std::vector<std::uint64_t> helperNodes(static_cast<std::size_t>(helperCount));
  std::vector<std::thread> helpers;
  for (int i = 0; i < helperCount; ++i) {
    helpers.emplace_back([&, i] {
      Searcher helper(table, helperLimits, helpersStop, history, 1 + (i + 1) % 2);
      helperNodes[static_cast<std::size_t>(i)] = helper.Run(position, {}).nodes;
    });
  }
  SearchResult result = Searcher(table, limits, stop, history).Run(position, info);
  helpersStop = true;
  for (std::thread& helper : helpers) helper.join();
  for (const std::uint64_t nodes : helperNodes) result.nodes += nodes;
  return result;
}

SearchResult Search(const Position& position, const Limits& limits, const std::atomic<bool>& stop,
                    const InfoCallback& info, std::span<const std::uint64_t> history) {
  thread_local TranspositionTable table;
  return Search(table, position, limits, stop, info, history);
}

}  // namespace kolmaret::engine
