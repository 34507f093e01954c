// SPDX-License-Identifier: MIT
// The engine's speed: perft (every move made and tested for a five), search
// nodes per second, how long level 5 takes over the forced wins of the
// tactics table, and what the threat search costs and finds. Measured, never
// asserted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/movegen.h"
#include "engine/search.h"
#include "forced_wins.h"
#include "rules/move.h"

namespace kolmaret::engine {
namespace {

Position Replay(Layout layout, Rotation rotation, const std::vector<std::string_view>& record) {
  Position position = Position::Start(layout, rotation);
  for (const std::string_view notation : record) position.Play(*FromCoreMove(*ParseMove(notation).move));
  return position;
}

const std::vector<std::string_view> kMiddleGame{"111", "121", "2Um", "116", "3Rm", "126", "4Lm", "136"};

void BM_Perft(benchmark::State& state) {
  const bool rotation = state.range(0) != 0;
  const Position position = Replay(rotation ? Layout::FigB : Layout::FigA,
                                   rotation ? Rotation::Allowed : Rotation::NotAllowed, kMiddleGame);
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
                                   rotation ? Rotation::Allowed : Rotation::NotAllowed, kMiddleGame);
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
// searched for one second each as level 5 would with (1) and without (0)
// the threat search: how many are proven in time.
void BM_DeepWinsWithinOneSecond(benchmark::State& state) {
  const bool threats = state.range(0) != 0;
  const std::atomic<bool> stop{false};
  std::array<int, 7> found{};
  std::array<int, 7> tried{};
  for (auto _ : state) {
    found = {};
    tried = {};
    for (const Tactic& tactic : ThreatWins()) {
      const Position position = Replay(tactic.layout, tactic.rotation, tactic.record);
      TranspositionTable table;
      const Limits limits{.movetimeMs = 1000, .threatNodes = threats ? LevelLimits(kStrongestLevel).threatNodes : 0};
      const SearchResult result = Search(table, position, limits, stop);
      const auto length = static_cast<std::size_t>(tactic.winIn);
      ++tried[length];
      if (result.score.kind == Score::Kind::Win && result.score.value <= tactic.winIn) ++found[length];
    }
  }
  state.SetLabel("win 5: " + std::to_string(found[5]) + "/" + std::to_string(tried[5]) + " found, win 6: " +
                 std::to_string(found[6]) + "/" + std::to_string(tried[6]));
}
BENCHMARK(BM_DeepWinsWithinOneSecond)->Arg(0)->Arg(1)->ArgName("threats")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolmaret::engine

BENCHMARK_MAIN();
