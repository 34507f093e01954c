// SPDX-License-Identifier: MIT
// The engine's speed: perft (every move made and tested for a five), search
// nodes per second, how long level 5 takes over the forced wins of the
// tactics table, what the threat search costs and finds, the time to a
// depth on one thread and on two, and how long the review of a 60-move game
// takes at its default time. Measured, never asserted; and, with
// --signature, the node count of a fixed set of searches (see Signature).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/movegen.h"
#include "engine/review.h"
#include "engine/search.h"
#include "oracle/tactics.h"
#include "rules/move.h"

namespace kolmaret::engine {
namespace {

using oracle::ForcedWins;
using oracle::Tactic;
using oracle::ThreatWins;

// The engine plays what it is given; a record the rules refuse would measure
// a position no game reaches, so the benchmark stops on it.
Position Replay(Layout layout, Rotation rotation, const std::vector<std::string_view>& record) {
  Position position = Position::Start(layout, rotation);
  for (const std::string_view notation : record) {
    const Move move = *FromCoreMove(*ParseMove(notation).move);
    if (!IsLegal(position, move)) {
      std::fprintf(stderr, "engine_bench: %.*s is not legal here\n", static_cast<int>(notation.size()), notation.data());
      std::abort();
    }
    position.Play(move);
  }
  return position;
}

// The same opening in both settings, but for the seventh move: fig. A's
// fourth tier cannot go left from its corner, so it goes up.
const std::vector<std::string_view> kMiddleGameFigA{"111", "121", "2Um", "116", "3Rm", "126", "4Um", "136"};
const std::vector<std::string_view> kMiddleGameFigB{"111", "121", "2Um", "116", "3Rm", "126", "4Lm", "136"};

void BM_Perft(benchmark::State& state) {
  const bool rotation = state.range(0) != 0;
  const Position position = Replay(rotation ? Layout::FigB : Layout::FigA,
                                   rotation ? Rotation::Allowed : Rotation::NotAllowed,
                                   rotation ? kMiddleGameFigB : kMiddleGameFigA);
  std::uint64_t moves = 0;
  for (auto _ : state) {
    // Perft makes and tests every move down to the leaves; the leaves alone are counted.
    moves += Perft(position, 4);
  }
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Perft)->Arg(0)->Arg(1)->ArgName("rotation")->Unit(benchmark::kMillisecond);

void BM_SearchNodes(benchmark::State& state) {
  const bool rotation = state.range(0) != 0;
  const Position position = Replay(rotation ? Layout::FigB : Layout::FigA,
                                   rotation ? Rotation::Allowed : Rotation::NotAllowed,
                                   rotation ? kMiddleGameFigB : kMiddleGameFigA);
  std::uint64_t nodes = 0;
  const std::atomic<bool> stop{false};
  for (auto _ : state) {
    TranspositionTable table;
    nodes += Search(table, position, Limits{.depth = 7}, stop).nodes;
  }
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchNodes)->Arg(0)->Arg(1)->ArgName("rotation")->Unit(benchmark::kMillisecond);

// Level 5 on each forced win of up to three own moves; the time is the
// search's own, which stops once the win is proven.
void BM_Level5ForcedWin(benchmark::State& state) {
  const Tactic& tactic = ForcedWins()[static_cast<std::size_t>(state.range(0))];
  const Position position = Replay(tactic.layout, tactic.rotation, tactic.record);
  const std::atomic<bool> stop{false};
  bool found = true;
  for (auto _ : state) {
    TranspositionTable table;
    const SearchResult result = Search(table, position, LevelLimits(kStrongestLevel), stop);
    found = found && result.score == Score{Score::Kind::Win, tactic.winIn};
  }
  state.SetLabel(std::string(tactic.name) + (found ? " found" : " MISSED"));
}
BENCHMARK(BM_Level5ForcedWin)->DenseRange(0, static_cast<int>(ForcedWins().size()) - 1)->Unit(benchmark::kMillisecond);

// Ten middle games from matches between the levels, each searched to depth
// 8 from an empty table on one thread and on two: the time to depth, wall
// clock, which is what a second thread can shorten.
struct MiddleGame {
  Layout layout;
  Rotation rotation;
  std::vector<std::string_view> record;
};
const std::vector<MiddleGame> kMiddleGames{
    {Layout::FigB, Rotation::Allowed,
     {"2Rr", "341", "2Um", "115", "413", "331", "512", "511", "522", "412", "214", "245", "235", "521", "423", "321", "433",
      "3Lr", "314", "3Lr"}},
    {Layout::FigA, Rotation::NotAllowed,
     {"131", "311", "512", "511", "522", "342", "433", "255", "344", "521", "254", "5Um", "343", "432", "3Um", "4Um", "423",
      "252", "3Dm", "4Rm"}},
    {Layout::FigB, Rotation::Allowed,
     {"2Rr", "341", "2Um", "115", "413", "331", "512", "511", "522", "412", "214", "245", "235", "521"}},
    {Layout::FigB, Rotation::Allowed,
     {"215", "253", "4Rr", "115", "511", "522", "521", "512", "412", "433", "3Rm", "214", "413", "313", "411", "5Lm", "2Um",
      "245", "5Rm", "112"}},
    {Layout::FigA, Rotation::NotAllowed, {"2Rm", "5Rm", "522", "231", "511", "321", "521", "412", "411", "112", "342", "241"}},
    {Layout::FigB, Rotation::Allowed,
     {"215", "253", "4Rr", "115", "511", "522", "521", "512", "412", "433", "3Rm", "214", "413", "313", "411", "5Lm", "2Um",
      "245", "5Rm", "112", "314", "4Rr", "2Lm", "212"}},
    {Layout::FigA, Rotation::NotAllowed,
     {"432", "321", "221", "344", "254", "3Rm", "241", "3Um", "433", "331", "4Um", "5Rm", "3Dm", "251", "341", "431", "3Lm",
      "343", "5Um", "4Dm"}},
    {Layout::FigB, Rotation::Allowed,
     {"5Rm", "312", "512", "253", "511", "423", "412", "413", "433", "4Um", "313", "5Lm", "4Dm", "522", "521", "2Um"}},
    {Layout::FigA, Rotation::NotAllowed,
     {"5Rm", "162", "3Rm", "4Um", "511", "164", "163", "521", "431", "421", "251", "413", "221", "211", "341", "343", "4Rm",
      "411"}},
    {Layout::FigA, Rotation::NotAllowed,
     {"432", "321", "221", "344", "254", "3Rm", "241", "3Um", "433", "331", "4Um", "5Rm", "3Dm", "251"}},
};

void BM_TimeToDepth(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  const std::atomic<bool> stop{false};
  for (auto _ : state) {
    for (const MiddleGame& game : kMiddleGames) {
      TranspositionTable table;
      benchmark::DoNotOptimize(
          Search(table, Replay(game.layout, game.rotation, game.record), Limits{.depth = 8, .threads = threads}, stop));
    }
  }
}
BENCHMARK(BM_TimeToDepth)->Arg(1)->Arg(2)->ArgName("threads")->UseRealTime()->Unit(benchmark::kSecond);

// The first 60 moves of a game between two level-2 players (fig. A, no
// rotation; kolmaret-match --level 2 --seed 5, its first game), which throw
// away wins and walk into losses as a reviewed game of a beginner would, so
// the review's confirming searches are paid as well.
const std::vector<std::string_view> kSixtyMoves{
    "432", "321", "221", "344", "254", "3Rm", "241", "3Um", "433", "331", "4Um", "5Rm", "3Dm", "251", "341",
    "431", "3Lm", "343", "5Um", "4Dm", "211", "5Dm", "4Um", "334", "5Um", "3Um", "162", "512", "163", "165",
    "412", "5Dm", "522", "4Dm", "3Dm", "2Um", "166", "413", "2Rm", "231", "511", "2Dm", "4Rm", "521", "2Um",
    "5Lm", "4Lm", "3Rm", "215", "212", "311", "112", "4Rm", "3Um", "225", "4Lm", "421", "255", "126", "3Dm"};

// The whole review, wall-clock, as the window's ゲーム → 検討 runs it.
void BM_Review60Moves(benchmark::State& state) {
  std::vector<kolmaret::Move> moves;
  for (const std::string_view notation : kSixtyMoves) moves.push_back(*ParseMove(notation).move);
  const std::atomic<bool> stop{false};
  std::size_t judged = 0;
  for (auto _ : state) {
    Review review{.layout = Layout::FigA, .rotation = Rotation::NotAllowed, .moves = moves, .positions = {}};
    RunReview(review, ReviewOptions{}, stop);
    judged = 0;
    for (const ReviewedPosition& position : review.positions) judged += position.move.kind != Judgement::None;
  }
  state.counters["positions"] = static_cast<double>(moves.size() + 1);
  state.counters["judged"] = static_cast<double>(judged);
}
BENCHMARK(BM_Review60Moves)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Every position along the games of both tactics tables, searched for
// threats as level 5 does before its full-width search: the time it takes
// from each move, mostly where there is no win to find.
void BM_ThreatSearchAlongGames(benchmark::State& state) {
  std::vector<Position> positions;
  for (const auto* table : {&ForcedWins(), &ThreatWins()}) {
    for (const Tactic& tactic : *table) {
      Position position = Position::Start(tactic.layout, tactic.rotation);
      for (const std::string_view notation : tactic.record) {
        positions.push_back(position);
        position.Play(*FromCoreMove(*ParseMove(notation).move));
      }
    }
  }
  const std::atomic<bool> stop{false};
  const ThreatLimits limits = RootThreatLimits(LevelLimits(kStrongestLevel));
  std::uint64_t nodes = 0;
  std::uint64_t searched = 0;
  int wins = 0;
  double longestMs = 0;
  for (auto _ : state) {
    wins = 0;
    for (const Position& position : positions) {
      const auto start = std::chrono::steady_clock::now();
      const ThreatResult result = FindThreatWin(position, limits, stop);
      longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      nodes += result.nodes;
      wins += result.win ? 1 : 0;
    }
    searched += positions.size();
  }
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.counters["s/position"] =
      benchmark::Counter(static_cast<double>(searched), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(std::to_string(positions.size()) + " positions, " + std::to_string(wins) + " with a threat win, longest " +
                 std::to_string(static_cast<int>(longestMs)) + " ms");
}
BENCHMARK(BM_ThreatSearchAlongGames)->Unit(benchmark::kMillisecond);

// The wins of 5 and 6 own moves beyond the full-width search at depth 7,
// searched as level 5 would for a given time (milliseconds) on a given
// number of threads, with (1) and without (0) the threat search: how many
// are proven, as short as the table says, in time.
void BM_DeepWins(benchmark::State& state) {
  const bool threats = state.range(0) != 0;
  const Limits limits{.movetimeMs = state.range(1),
                      .threads = static_cast<int>(state.range(2)),
                      .threatNodes = threats ? LevelLimits(kStrongestLevel).threatNodes : 0};
  const std::atomic<bool> stop{false};
  std::array<int, 7> found{};
  std::array<int, 7> tried{};
  for (auto _ : state) {
    found = {};
    tried = {};
    for (const Tactic& tactic : ThreatWins()) {
      const Position position = Replay(tactic.layout, tactic.rotation, tactic.record);
      TranspositionTable table;
      const SearchResult result = Search(table, position, limits, stop);
      const auto length = static_cast<std::size_t>(tactic.winIn);
      ++tried[length];
      if (result.score.kind == Score::Kind::Win && result.score.value <= tactic.winIn) ++found[length];
    }
  }
  state.SetLabel("win 5: " + std::to_string(found[5]) + "/" + std::to_string(tried[5]) + " found, win 6: " +
                 std::to_string(found[6]) + "/" + std::to_string(tried[6]));
}
BENCHMARK(BM_DeepWins)
    ->ArgNames({"threats", "ms", "threads"})
    ->Args({0, 1000, 1})
    ->Args({1, 1000, 1})
    ->Args({1, 1000, 2})
    ->Args({1, 3000, 1})
    ->Args({1, 3000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The search's signature: the nodes of fixed searches, each on one thread
// from an empty table of the default size, to a fixed depth or within fixed
// node counts, so that every run on every build gives the same numbers. A
// change that alters the search tree changes them; one that claims the same
// tree shows the same. A line for each search (its nodes, move and score),
// then the total. bench/signature.txt holds the current output.
struct SignatureSearch {
  std::string name;
  Layout layout;
  Rotation rotation;
  std::vector<std::string_view> record;
  Limits limits;
};

std::vector<SignatureSearch> SignatureSearches() {
  std::vector<SignatureSearch> searches{
      {"middle game fig. A, depth 7", Layout::FigA, Rotation::NotAllowed, kMiddleGameFigA, {.depth = 7}},
      {"middle game fig. B, depth 7", Layout::FigB, Rotation::Allowed, kMiddleGameFigB, {.depth = 7}},
  };
  for (std::size_t i = 0; i < kMiddleGames.size(); ++i) {
    const MiddleGame& game = kMiddleGames[i];
    const std::string name = "middle game " + std::to_string(i + 1);
    searches.push_back({name + ", depth 5", game.layout, game.rotation, game.record, {.depth = 5}});
    for (const int level : {1, 2}) {
      searches.push_back({name + ", level " + std::to_string(level), game.layout, game.rotation, game.record,
                          LevelLimits(level)});
    }
  }
  for (const Tactic& tactic : ForcedWins()) {
    searches.push_back({std::string(tactic.name) + ", depth " + std::to_string(2 * tactic.winIn - 1), tactic.layout,
                        tactic.rotation, tactic.record, {.depth = 2 * tactic.winIn - 1}});
  }
  // The threat search at the root first, as level 5 runs it on one thread.
  for (const Tactic& tactic : ThreatWins()) {
    searches.push_back({std::string(tactic.name) + ", depth 3 after the threat search", tactic.layout, tactic.rotation,
                        tactic.record, {.depth = 3, .threatNodes = 100'000}});
  }
  return searches;
}

int PrintSignature() {
  const std::atomic<bool> stop{false};
  std::uint64_t total = 0;
  for (const SignatureSearch& search : SignatureSearches()) {
    std::vector<kolmaret::Move> moves;
    for (const std::string_view notation : search.record) moves.push_back(*ParseMove(notation).move);
    const engine::Replay replay = ReplayMoves(search.layout, search.rotation, moves);
    if (!replay.position) {
      std::cerr << "engine_bench: " << search.name << ": move " << replay.badMove << " " << replay.error << '\n';
      return 1;
    }
    TranspositionTable table;
    const SearchResult result = Search(table, *replay.position, search.limits, stop, {}, replay.history);
    std::cout << search.name << ": " << result.nodes << " nodes, " << ToCoreMove(result.best).Notation() << ", "
              << result.score.Text() << '\n';
    total += result.nodes;
  }
  std::cout << "signature " << total << '\n';
  return 0;
}

}  // namespace
}  // namespace kolmaret::engine

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--signature") return kolmaret::engine::PrintSignature();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
