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

ThreatLimits RootThreatLimits(const Limits& limits, bool ownThread) {
  // Up to seven own moves. Ahead of the full-width search it may take a
  // twentieth of the move time: in a game with turns it often spends it all
  // without finding a win. Beside it, on a thread of its own, it delays
  // nothing, so it may look for longer.
  if (ownThread) return {.ownMoves = 7, .nodes = limits.threatNodes * 16, .movetimeMs = limits.movetimeMs / 4};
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
// How far ahead, in its own moves, the opponent's threat wins are looked for
// after each root move.
constexpr int kRefutationMoves = 6;

int ToTable(int score, int ply) { return score >= kMateBound ? score + ply : score <= -kMateBound ? score - ply : score; }
int FromTable(int score, int ply) { return score >= kMateBound ? score - ply : score <= -kMateBound ? score + ply : score; }

// What the threat searches at the root find, handed from the thread that
// runs them to the one that answers: the side to move's own win, written
// once, then published; and the root moves after which the opponent wins by
// threats, each with that win's length in the opponent's own moves, as they
// are proven.
class RootThreat {
 public:
  void Publish(const ThreatResult& result) {
    result_ = result;
    done_.store(true, std::memory_order_release);
  }
  // Null until published.
  const ThreatResult* Result() const { return done_.load(std::memory_order_acquire) ? &result_ : nullptr; }

  void Refute(Move move, int ownMoves) {
    refutedIn_[static_cast<std::size_t>(move.Code())].store(static_cast<std::uint8_t>(ownMoves), std::memory_order_relaxed);
  }
  // 0 while not known to lose.
  int RefutedIn(Move move) const { return refutedIn_[static_cast<std::size_t>(move.Code())].load(std::memory_order_relaxed); }

 private:
  ThreatResult result_;
  std::atomic<bool> done_{false};
  std::array<std::atomic<std::uint8_t>, Move::kCodeCount> refutedIn_{};
};

// The first of the highest keys from `from` on, found in two passes: the
// highest, which the compiler can take a few keys at a time, then where it
// first is.
int FirstHighest(const std::array<int, kMaxMoves>& keys, int from, int size) {
  int highest = keys[static_cast<std::size_t>(from)];
  for (int j = from + 1; j < size; ++j) highest = std::max(highest, keys[static_cast<std::size_t>(j)]);
  int pick = from;
  while (keys[static_cast<std::size_t>(pick)] != highest) ++pick;
  return pick;
}

// The placement on the first of `cells`, which are surface cells in sight and empty.
Move PlacementAt(const Position& position, Bitboard cells) {
  return Move::Placement(kTables.visibleCell[position.Layout()][static_cast<std::size_t>(std::countr_zero(cells))]);
}

// The placement that completes a four of the side to move, which has one.
Move WinningPlacement(const Position& position) {
  return PlacementAt(position, WinningCells(position.Surface(position.SideToMove()), position.Surface(1 - position.SideToMove())));
}

class Searcher {
 public:
  // With `rootThreat`, the root threat search runs on another thread, and
  // its answer is taken once it is there.
  Searcher(TranspositionTable& table, const Limits& limits, const std::atomic<bool>& stop,
           std::span<const std::uint64_t> history, int firstDepth = 1, const RootThreat* rootThreat = nullptr)
      : table_(table),
        limits_(limits),
        evaluator_(limits.weights == EvalWeights{} ? DefaultEvaluator() : ownEvaluator_.emplace(limits.weights)),
        stop_(stop),
        history_(history),
        firstDepth_(firstDepth),
        rootThreat_(rootThreat),
        start_(Clock::now()) {}

  SearchResult Run(const Position& root, const InfoCallback& info);

 private:
  int Negamax(const Position& position, int depth, int alpha, int beta, int ply);
  void OrderMoves(const Position& position, const LinesOfBoth& lines, MoveList& list, Move ttMove, int ply,
                  std::array<int, kMaxMoves>& keys) const;
  bool Repeated(std::uint64_t key, int ply) const;
  void CountNode();
  std::int64_t ElapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
  }

  TranspositionTable& table_;
  const Limits& limits_;
  std::optional<Evaluator> ownEvaluator_;  // for weights other than the engine's own
  const Evaluator& evaluator_;
  const std::atomic<bool>& stop_;
  std::span<const std::uint64_t> history_;
  int firstDepth_;
  const RootThreat* rootThreat_;
  Clock::time_point start_;
  std::uint64_t nodes_ = 0;
  bool aborted_ = false;
  bool outOfBudget_ = false;  // the time or the nodes ended the search, not `stop`
  int rootBest_ = 0;  // the score of the root's best move so far at this depth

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
  if (stop_.load(std::memory_order_relaxed)) {
    aborted_ = true;
  } else if ((limits_.nodes != 0 && nodes_ >= limits_.nodes) ||
             (limits_.movetimeMs != 0 && ElapsedMs() >= limits_.movetimeMs)) {
    aborted_ = outOfBudget_ = true;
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

void Searcher::OrderMoves(const Position& position, const LinesOfBoth& lines, MoveList& list, Move ttMove, int ply,
                          std::array<int, kMaxMoves>& keys) const {
  const int side = position.SideToMove();
  const auto& history = historyScore_[static_cast<std::size_t>(side)];
  // Where each move stands in the list, so that the table's move and the
  // killers are found without comparing every move with each.
  std::array<std::uint8_t, Move::kCodeCount> where{};
  for (int i = 0; i < list.size; ++i) {
    const Move move = list.moves[static_cast<std::size_t>(i)];
    keys[static_cast<std::size_t>(i)] = history[move.Code()];
    where[move.Code()] = static_cast<std::uint8_t>(i);
  }
  // No cell of the mover completes a five here: Negamax has already played it.
  const Bitboard blocks = lines.OpponentWinningCells();
  const Bitboard threats = lines.OwnThreatCells();
  if ((blocks | threats) != 0) {
    const auto& origin = kTables.originIndex[position.Layout()];
    for (int i = 0; i < list.size; ++i) {
      if (list.moves[static_cast<std::size_t>(i)].Kind() != Action::Placement) continue;
      const auto cell = static_cast<std::size_t>(list.moves[static_cast<std::size_t>(i)].RingCell());
      const Bitboard at = Bitboard{1} << (origin[kTables.place[cell].tier] + kTables.localIndex[cell]);
      if (at & blocks) keys[static_cast<std::size_t>(i)] = 1 << 28;
      else if (at & threats) keys[static_cast<std::size_t>(i)] = (1 << 27) + std::popcount(threats & at);
    }
  }
  const auto indexOf = [&](Move move) {
    if (move.IsNone()) return -1;
    const int i = where[move.Code()];
    return i < list.size && list.moves[static_cast<std::size_t>(i)] == move ? i : -1;
  };
  if (const int i = indexOf(ttMove); i >= 0) keys[static_cast<std::size_t>(i)] = 1 << 30;
  const auto& killers = killers_[static_cast<std::size_t>(ply)];
  if (const int i = indexOf(killers[0]); i >= 0) keys[static_cast<std::size_t>(i)] = std::max(keys[static_cast<std::size_t>(i)], 1 << 26);
  if (const int i = indexOf(killers[1]); i >= 0 && killers[1] != killers[0]) {
    keys[static_cast<std::size_t>(i)] = std::max(keys[static_cast<std::size_t>(i)], (1 << 26) - 1);
  }
}

int Searcher::Negamax(const Position& position, int depth, int alpha, int beta, int ply) {
  pvLength_[static_cast<std::size_t>(ply)] = ply;
  const int side = position.SideToMove();
  const Bitboard own = position.Surface(side);
  const Bitboard opponent = position.Surface(1 - side);
  if (depth <= 0 || ply >= kMaxPly - 1) {
    const int score = evaluator_(position, limits_.noise, ply);
    if (score < kMateBound) return score;
    // The evaluation's win is the side's four. Its cell is left unnamed
    // until a parent keeps this line, which it seldom does, as it loses here.
    pv_[static_cast<std::size_t>(ply)][static_cast<std::size_t>(ply)] = Move();
    pvLength_[static_cast<std::size_t>(ply)] = ply + 1;
    return score;
  }
  // A four with its fifth cell free wins at once: that cell is always in sight and empty.
  const LinesOfBoth lines(own, opponent);
  if (const Bitboard wins = lines.OwnWinningCells(); wins != 0) {
    pv_[static_cast<std::size_t>(ply)][static_cast<std::size_t>(ply)] = PlacementAt(position, wins);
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
  OrderMoves(position, lines, list, ttMove, ply, keys);

  const int alphaAtStart = alpha;
  int best = -kInfinity;
  Move bestMove;
  for (int i = 0; i < list.size; ++i) {
    // Selection sort: a cut-off usually comes before the list is sorted.
    const int pick = FirstHighest(keys, i, list.size);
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
      const int refutedIn = ply == 0 && rootThreat_ != nullptr ? rootThreat_->RefutedIn(move) : 0;
      if (Repeated(child.Key(), ply + 1)) {
        score = 0;
        pvLength_[next] = ply + 1;
      } else if (refutedIn != 0) {
        // The opponent's threat win, proven beside: a loss at its Nth move.
        score = -(kMateScore - 2 * refutedIn);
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
        if (ply == 0) rootBest_ = score;
        auto& line = pv_[static_cast<std::size_t>(ply)];
        line[static_cast<std::size_t>(ply)] = move;
        const int childEnd = child.GameOver() ? ply + 1 : pvLength_[static_cast<std::size_t>(ply + 1)];
        auto& childLine = pv_[static_cast<std::size_t>(ply + 1)];
        if (childEnd > ply + 1 && childLine[static_cast<std::size_t>(ply + 1)].IsNone()) {
          childLine[static_cast<std::size_t>(ply + 1)] = WinningPlacement(child);
        }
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
  const auto takeRootThreat = [&] {
    if (threat || rootThreat_ == nullptr) return;
    if (const ThreatResult* found = rootThreat_->Result()) threat = found->win;
  };
  if (limits_.threatNodes != 0 && rootThreat_ == nullptr) {
    const ThreatResult found = FindThreatWin(root, RootThreatLimits(limits_), stop_);
    threat = found.win;
    threatNodes = found.nodes;
  }
  const int maxDepth = limits_.depth > 0 ? std::min(limits_.depth, kMaxPly - 2) : kMaxPly - 2;
  for (int depth = std::min(firstDepth_, maxDepth); depth <= maxDepth; ++depth) {
    const int score = Negamax(root, depth, -kInfinity, kInfinity, 0);
    if (aborted_) {
      // When the time or the nodes ran out, a move that beat the last depth's best at
      // this depth, searched to the end, is the better choice; so is any at
      // an unfinished first depth. Its score is exact for it, but only a
      // bound for the position, so a loss is not taken: another move may yet
      // have escaped it.
      const bool better = outOfBudget_ && pv_[0][0] != result.best && rootBest_ > -kMateBound;
      if (pvLength_[0] > 0 && (result.depth == 0 || better)) {
        result.best = pv_[0][0];
        if (result.depth > 0) {
          result.score = Score::FromInternal(rootBest_);
          result.pv.assign(pv_[0].begin(), pv_[0].begin() + pvLength_[0]);
        }
      }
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
    takeRootThreat();
    // A proven result within the full-width horizon cannot change any more.
    if (std::abs(score) >= kMateBound && kMateScore - std::abs(score) <= depth) break;
    // Nor can a shorter win than the threat search's appear deeper than this.
    if (threat && depth >= 2 * threat->ownMoves - 3) break;
    if (limits_.movetimeMs != 0 && ElapsedMs() * 2 >= limits_.movetimeMs) break;
    if (stop_.load(std::memory_order_relaxed)) break;
  }
  result.nodes = nodes_ + threatNodes;
  takeRootThreat();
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

// The side to move's own threat win; failing that, the opponent's after each
// root move, the table's best move first, as the full-width search likely
// plays it. Each takes up to a quarter of the move time.
void RunRootThreats(const TranspositionTable& table, const Position& root, const Limits& limits,
                    const std::atomic<bool>& stop, RootThreat& rootThreat) {
  const ThreatLimits threatLimits = RootThreatLimits(limits, true);
  rootThreat.Publish(FindThreatWin(root, threatLimits, stop));
  if (rootThreat.Result()->win || stop.load(std::memory_order_relaxed)) return;
  const std::optional<TableEntry> entry = table.Probe(root.Key());
  FindRefutedMoves(root, {.ownMoves = kRefutationMoves, .movetimeMs = threatLimits.movetimeMs},
                   limits.threatNodes / 16, stop, [&](Move move, int ownMoves) { rootThreat.Refute(move, ownMoves); },
                   entry ? entry->move : Move());
}

}  // namespace

SearchResult Search(TranspositionTable& table, const Position& position, const Limits& limits,
                    const std::atomic<bool>& stop, const InfoCallback& info, std::span<const std::uint64_t> history) {
  const int helperCount = std::clamp(limits.threads, 1, kMostThreads) - 1;
  if (helperCount == 0) return Searcher(table, limits, stop, history).Run(position, info);
  // Helpers search the same position through the shared table, every other
  // one a ply ahead, and leave there what the first thread then need not
  // search again. They stop when it has its answer. The first helper runs
  // the root threat search before it joins them.
  table.Allocate();
  std::atomic<bool> helpersStop{false};
  const Limits helperLimits{.noise = limits.noise, .weights = limits.weights};
  RootThreat rootThreat;
  const bool threatsAside = limits.threatNodes != 0;
  std::vector<std::uint64_t> helperNodes(static_cast<std::size_t>(helperCount));
  std::vector<std::thread> helpers;
  for (int i = 0; i < helperCount; ++i) {
    helpers.emplace_back([&, i] {
      if (i == 0 && threatsAside) RunRootThreats(table, position, limits, helpersStop, rootThreat);
      Searcher helper(table, helperLimits, helpersStop, history, 1 + (i + 1) % 2);
      helperNodes[static_cast<std::size_t>(i)] = helper.Run(position, {}).nodes;
    });
  }
  SearchResult result =
      Searcher(table, limits, stop, history, 1, threatsAside ? &rootThreat : nullptr).Run(position, info);
  helpersStop = true;
  for (std::thread& helper : helpers) helper.join();
  for (const std::uint64_t nodes : helperNodes) result.nodes += nodes;
  if (const ThreatResult* found = rootThreat.Result()) result.nodes += found->nodes;
  return result;
}

SearchResult Search(const Position& position, const Limits& limits, const std::atomic<bool>& stop,
                    const InfoCallback& info, std::span<const std::uint64_t> history) {
  thread_local TranspositionTable table;
  return Search(table, position, limits, stop, info, history);
}

}  // namespace kolmaret::engine
