// SPDX-License-Identifier: MIT
// One move of each kind through EndTurn (surface, five-in-a-row), and
// whole random games. The moves run on an empty board so none ever wins;
// between iterations only a few plain fields are put back, so the figures
// are the moves' own.
#include <benchmark/benchmark.h>

#include <random>

#include "rules/play.h"
#include "state/new_game.h"

namespace kolmaret {
namespace {

struct StartedGame {
  GameSetup settings;
  GameState state;

  explicit StartedGame(Rotation rotation = Rotation::NotAllowed) {
    settings.RotationRule = rotation;
    StartGame(state, settings);
  }

  Outcome Play(Move move) { return kolmaret::Play(state, settings, move); }

  // Keeps the move number small and the optional rule quiet, whatever came before.
  void Rewind() {
    state.MoveCount = 2;
    state.LastAction = Action::Placement;
  }
};

void BM_Placement(benchmark::State& bench) {
  StartedGame game;
  for (auto _ : bench) {
    game.Rewind();
    game.state.Cells(1, 6, 1) = kEmptyCode;
    benchmark::DoNotOptimize(game.Play(Move::Placement(1, 6, 1)));
  }
}
BENCHMARK(BM_Placement);

void BM_Shift(benchmark::State& bench) {
  StartedGame game;
  constexpr int kTier2Up = 0;
  constexpr int kTier2Down = 3;
  bool up = true;
  for (auto _ : bench) {
    game.Rewind();
    benchmark::DoNotOptimize(game.Play(ShiftButtonMove(up ? kTier2Up : kTier2Down)));
    up = !up;
  }
}
BENCHMARK(BM_Shift);

void BM_RotationOfTier2(benchmark::State& bench) {
  StartedGame game(Rotation::Allowed);
  constexpr int kTier2Left = 0;
  for (auto _ : bench) {
    game.Rewind();
    benchmark::DoNotOptimize(game.Play(RotateButtonMove(kTier2Left)));
  }
}
BENCHMARK(BM_RotationOfTier2);

// A 200-move game of random clicks of every kind; refused clicks do not count
// as moves, and a game won early is started again.
void BM_RandomGame200Moves(benchmark::State& bench) {
  std::mt19937 random(2026);
  for (auto _ : bench) {
    StartedGame game(Rotation::Allowed);
    int moves = 0;
    while (moves < 200) {
      Outcome outcome = Outcome::Ignored;
      switch (random() % 3) {
        case 0: {
          const int tier = static_cast<int>(random() % kTierCount) + 1;
          outcome = game.Play(CellViewMove(tier, static_cast<int>(random() % TierCellCount(tier))));
          break;
        }
        case 1:
          outcome = game.Play(ShiftButtonMove(static_cast<int>(random()) % kShiftButtonCount));
          break;
        default:
          outcome = game.Play(RotateButtonMove(static_cast<int>(random()) % kRotateButtonCount));
          break;
      }
      if (outcome == Outcome::Played || outcome == Outcome::Won) ++moves;
      if (outcome == Outcome::Won) StartGame(game.state, game.settings);
    }
    benchmark::DoNotOptimize(game.state);
  }
}
BENCHMARK(BM_RandomGame200Moves)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kolmaret

BENCHMARK_MAIN();
