// SPDX-License-Identifier: MIT
// The search: iterative deepening over a principal-variation alpha-beta.
#include "engine/search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "engine/evaluate.h"
#include "engine/move_picker.h"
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

// The placement on the first of `cells`, which are surface cells in sight and empty.
Move PlacementAt(const Position& position, Bitboard cells) {
  return Move::Placement(kTables.visibleCell[position.Layout()][static_cast<std::size_t>(std::countr_zero(cells))]);
}

// The placement that completes a four of the side to move, which has one.
Move WinningPlacement(const Position& position) {
  return PlacementAt(position, WinningCells(position.Surface(position.SideToMove()), position.Surface(1 - position.SideToMove())));
}

// What the search keeps for each ply of the line it is on.
struct Stack {
  int ply = 0;
  std::uint64_t key = 0;  // of the position at this ply
  // The ply of the line's last placement: no position before it can come back.
  int lastPlacement = 0;
  std::array<Move, 2> killers{};  // the moves that last cut off at this ply
  // The best line found from here: pvSize moves, this ply's first.
  int pvSize = 0;
  std::array<Move, kMaxPly + 1> pv{};
};

// The positions the helpers of one search have made so far: each adds its
// own as it goes, and the first thread's info lines count them with its own.
using HelperNodes = std::atomic<std::uint64_t>;

// How a searcher shares its search with other threads.
struct Sharing {
  int firstDepth = 1;
  // The root threat search on another thread, whose answer is taken once it is there.
  const RootThreat* rootThreat = nullptr;
  HelperNodes* helperNodes = nullptr;
  bool helper = false;  // adds its nodes to helperNodes, rather than reading them
};

class Searcher {
 public:
  Searcher(TranspositionTable& table, const Limits& limits, const std::atomic<bool>& stop,
           std::span<const std::uint64_t> history, const Sharing& sharing = {})
      : table_(table),
        limits_(limits),
        evaluator_(limits.weights == EvalWeights{} ? DefaultEvaluator() : ownEvaluator_.emplace(limits.weights)),
        stop_(stop),
        history_(history),
        firstDepth_(sharing.firstDepth),
        rootThreat_(sharing.rootThreat),
        helperNodes_(sharing.helperNodes),
        helper_(sharing.helper),
        start_(Clock::now()) {
    for (int ply = 0; Stack& entry : stack_) entry.ply = ply++;
  }

  SearchResult Run(const Position& root, const InfoCallback& info);

 private:
  int Negamax(const Position& position, Stack* ss, int depth, int alpha, int beta);
  bool Repeated(const Stack* ss) const;
  void CountNode();
  // `own` and what every other thread has counted so far.
  std::uint64_t AllNodes(std::uint64_t own) const {
    if (helper_ || helperNodes_ == nullptr) return own;
    return own + helperNodes_->load(std::memory_order_relaxed);
  }
  void Report(const InfoCallback& info, const SearchResult& result) const;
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
  HelperNodes* helperNodes_;
  bool helper_;
  Clock::time_point start_;
  std::uint64_t nodes_ = 0;
  bool aborted_ = false;
  bool outOfBudget_ = false;  // the time or the nodes ended the search, not `stop`
  int rootBest_ = 0;  // the score of the root's best move so far at this depth

  std::array<Stack, kMaxPly + 1> stack_;
  std::array<HistoryTable, 2> historyScore_{};  // by side
};

void Searcher::CountNode() {
  ++nodes_;
  if (nodes_ % kCheckEvery != 0) return;
  if (helper_) helperNodes_->fetch_add(kCheckEvery, std::memory_order_relaxed);
  if (stop_.load(std::memory_order_relaxed)) {
    aborted_ = true;
  } else if ((limits_.nodes != 0 && nodes_ >= limits_.nodes) ||
             (limits_.movetimeMs != 0 && ElapsedMs() >= limits_.movetimeMs)) {
    aborted_ = outOfBudget_ = true;
  }
}

// Whether the position at `ss` came before on the line since its last
// placement, or, with none on the line, in the game before the root.
bool Searcher::Repeated(const Stack* ss) const {
  for (const Stack* earlier = stack_.data() + ss->lastPlacement; earlier + 2 <= ss; ++earlier) {
    if (earlier->key == ss->key) return true;
  }
  if (ss->lastPlacement == 0) return std::find(history_.begin(), history_.end(), ss->key) != history_.end();
  return false;
}

int Searcher::Negamax(const Position& position, Stack* ss, int depth, int alpha, int beta) {
  assert(-kInfinity <= alpha && alpha < beta && beta <= kInfinity);
  assert(ss >= stack_.data() && ss->ply < kMaxPly);
  const int ply = ss->ply;
  ss->pvSize = 0;
  const int side = position.SideToMove();

  // Step 1. At the horizon, the evaluation.
  if (depth <= 0 || ply >= kMaxPly - 1) {
    const int score = evaluator_(position, limits_.noise, ply);
    assert(score > -kMateBound && score <= kMateScore - (ply + 1));
    if (score < kMateBound) return score;
    // The evaluation's win is the side's four. Its cell is left unnamed
    // until a parent keeps this line, which it seldom does, as it loses here.
    ss->pv[0] = Move();
    ss->pvSize = 1;
    return score;
  }

  // Step 2. A four with its fifth cell free wins at once: that cell is
  // always in sight and empty.
  const LinesOfBoth lines(position.Surface(side), position.Surface(1 - side));
  if (const Bitboard wins = lines.OwnWinningCells(); wins != 0) {
    ss->pv[0] = PlacementAt(position, wins);
    ss->pvSize = 1;
    return kMateScore - (ply + 1);
  }

  // Step 3. The transposition table. Nodes just above the leaves are too
  // many and too cheap to be worth a cache miss there.
  const bool pvNode = beta - alpha > 1;
  Move tableMove;
  const std::optional<TableEntry> entry = depth >= kTableDepth ? table_.Probe(position.Key()) : std::nullopt;
  if (entry) {
    tableMove = entry->move;
    const int score = FromTable(entry->score, ply);
    assert(score >= -kMateScore && score <= kMateScore);
    if (!pvNode && entry->depth >= depth &&
        (entry->bound == Bound::Exact || (entry->bound == Bound::Lower && score >= beta) ||
         (entry->bound == Bound::Upper && score <= alpha))) {
      return score;
    }
  }

  // Step 4. The moves, in order.
  MoveList list;
  GenerateMoves(position, list);
  assert(list.size > 0);  // a tier can always be shifted
  MovePicker picker(position, lines, list, tableMove, ss->killers, historyScore_[static_cast<std::size_t>(side)]);

  const int alphaAtStart = alpha;
  int best = -kInfinity;
  Move bestMove;
  int tried = 0;
  for (Move move = picker.Next(); !move.IsNone(); move = picker.Next(), ++tried) {
    assert(move != tableMove || IsLegal(position, move));

    // Step 5. The move made, and its score: a five, a repetition, a loss the
    // threat search proved beside, or the search below it; the first move
    // on the full window, the others on a null window around alpha, searched
    // again on the full one when they beat it.
    Position child = position;
    child.Play(move);
    CountNode();
    int score = 0;
    if (child.GameOver()) {
      score = child.Winner() == side + 1 ? kMateScore - (ply + 1) : -(kMateScore - (ply + 1));
    } else {
      (ss + 1)->key = child.Key();
      (ss + 1)->lastPlacement = move.Kind() == Action::Placement ? ply + 1 : ss->lastPlacement;
      const int refutedIn = ply == 0 && rootThreat_ != nullptr ? rootThreat_->RefutedIn(move) : 0;
      if (Repeated(ss + 1)) {
        score = 0;
        (ss + 1)->pvSize = 0;
      } else if (refutedIn != 0) {
        // The opponent's threat win, proven beside: a loss at its Nth move.
        score = -(kMateScore - 2 * refutedIn);
        (ss + 1)->pvSize = 0;
      } else if (tried == 0) {
        score = -Negamax(child, ss + 1, depth - 1, -beta, -alpha);
      } else {
        score = -Negamax(child, ss + 1, depth - 1, -alpha - 1, -alpha);
        if (score > alpha && score < beta) score = -Negamax(child, ss + 1, depth - 1, -beta, -alpha);
      }
    }
    if (aborted_) return 0;
    assert(score > -kInfinity && score < kInfinity);

    // Step 6. A new best move: its line, and on a cut-off the killers and
    // the history.
    if (score <= best) continue;
    best = score;
    bestMove = move;
    if (score <= alpha) continue;
    alpha = score;
    if (ply == 0) rootBest_ = score;
    Stack* const next = ss + 1;
    const int childSize = child.GameOver() ? 0 : next->pvSize;
    if (childSize > 0 && next->pv[0].IsNone()) next->pv[0] = WinningPlacement(child);
    ss->pv[0] = move;
    std::copy_n(next->pv.begin(), childSize, ss->pv.begin() + 1);
    ss->pvSize = childSize + 1;
    if (alpha >= beta) {
      if (picker.LastEarnsKiller()) {
        historyScore_[static_cast<std::size_t>(side)][move.Code()] += depth * depth;
        if (ss->killers[0] != move) ss->killers = {move, ss->killers[0]};
      }
      break;
    }
  }

  // Step 7. The result in the table.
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
  Stack* const rootEntry = stack_.data();
  rootEntry->key = root.Key();
  rootEntry->lastPlacement = 0;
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
    const int score = Negamax(root, rootEntry, depth, -kInfinity, kInfinity);
    if (aborted_) {
      // When the time or the nodes ran out, a move that beat the last depth's best at
      // this depth, searched to the end, is the better choice; so is any at
      // an unfinished first depth. Its score is exact for it, but only a
      // bound for the position, so a loss is not taken: another move may yet
      // have escaped it.
      const bool better = outOfBudget_ && rootEntry->pv[0] != result.best && rootBest_ > -kMateBound;
      if (rootEntry->pvSize > 0 && (result.depth == 0 || better)) {
        result.best = rootEntry->pv[0];
        if (result.depth > 0) {
          result.score = Score::FromInternal(rootBest_);
          result.pv.assign(rootEntry->pv.begin(), rootEntry->pv.begin() + rootEntry->pvSize);
        }
      }
      break;
    }
    result.depth = depth;
    result.score = Score::FromInternal(score);
    result.pv.assign(rootEntry->pv.begin(), rootEntry->pv.begin() + rootEntry->pvSize);
    if (!result.pv.empty()) result.best = result.pv.front();
    result.nodes = nodes_ + threatNodes;
    Report(info, result);
    takeRootThreat();
    // A proven result within the full-width horizon cannot change any more.
    if (std::abs(score) >= kMateBound && kMateScore - std::abs(score) <= depth) break;
    // Nor can a shorter win than the threat search's appear deeper than this.
    if (threat && depth >= 2 * threat->ownMoves - 3) break;
    if (limits_.movetimeMs != 0 && ElapsedMs() * 2 >= limits_.movetimeMs) break;
    if (stop_.load(std::memory_order_relaxed)) break;
  }
  result.nodes = nodes_ + threatNodes;
  if (helper_) helperNodes_->fetch_add(nodes_ % kCheckEvery, std::memory_order_relaxed);
  takeRootThreat();
  // The threat search's win is played unless the full-width search proved one
  // no longer.
  if (threat && !(result.score.kind == Score::Kind::Win && result.score.value <= threat->ownMoves)) {
    result.best = threat->first;
    result.score = {Score::Kind::Win, threat->ownMoves};
    result.pv = {threat->first};
    Report(info, result);
  }
  return result;
}

void Searcher::Report(const InfoCallback& info, const SearchResult& result) const {
  if (!info) return;
  const std::uint64_t nodes = AllNodes(result.nodes);
  const auto ms = static_cast<std::uint64_t>(std::max<std::int64_t>(ElapsedMs(), 1));
  info(SearchInfo{result.depth, result.score, nodes, nodes * 1000 / ms, result.pv});
}

// The side to move's own threat win; failing that, the opponent's after each
// root move, the table's best move first, as the full-width search likely
// plays it. Each takes up to a quarter of the move time. The positions made
// count as a helper's.
void RunRootThreats(const TranspositionTable& table, const Position& root, const Limits& limits,
                    const std::atomic<bool>& stop, RootThreat& rootThreat, HelperNodes& helperNodes) {
  const ThreatLimits threatLimits = RootThreatLimits(limits, true);
  rootThreat.Publish(FindThreatWin(root, threatLimits, stop));
  helperNodes.fetch_add(rootThreat.Result()->nodes, std::memory_order_relaxed);
  if (rootThreat.Result()->win || stop.load(std::memory_order_relaxed)) return;
  const std::optional<TableEntry> entry = table.Probe(root.Key());
  helperNodes.fetch_add(
      FindRefutedMoves(root, {.ownMoves = kRefutationMoves, .movetimeMs = threatLimits.movetimeMs},
                       limits.threatNodes / 16, stop,
                       [&](Move move, int ownMoves) { rootThreat.Refute(move, ownMoves); }, entry ? entry->move : Move()),
      std::memory_order_relaxed);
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
  HelperNodes helperNodes{0};
  std::vector<std::thread> helpers;
  for (int i = 0; i < helperCount; ++i) {
    helpers.emplace_back([&, i] {
      if (i == 0 && threatsAside) RunRootThreats(table, position, limits, helpersStop, rootThreat, helperNodes);
      Searcher(table, helperLimits, helpersStop, history,
               {.firstDepth = 1 + (i + 1) % 2, .helperNodes = &helperNodes, .helper = true})
          .Run(position, {});
    });
  }
  SearchResult result =
      Searcher(table, limits, stop, history,
               {.rootThreat = threatsAside ? &rootThreat : nullptr, .helperNodes = &helperNodes})
          .Run(position, info);
  helpersStop = true;
  for (std::thread& helper : helpers) helper.join();
  result.nodes += helperNodes.load(std::memory_order_relaxed);
  return result;
}

SearchResult Search(const Position& position, const Limits& limits, const std::atomic<bool>& stop,
                    const InfoCallback& info, std::span<const std::uint64_t> history) {
  thread_local TranspositionTable table;
  return Search(table, position, limits, stop, info, history);
}

}  // namespace kolmaret::engine
