// SPDX-License-Identifier: MIT
// The engine's speed: perft (every move made and tested for a five), search
// nodes per second, and how long level 5 takes over the forced wins of the
// tactics table. Measured, never asserted.
#include <benchmark/benchmark.h>

#include <chrono>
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

}  // namespace
}  // namespace kolmaret::engine

BENCHMARK_MAIN();
