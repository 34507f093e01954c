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
  bool up = true;
  for (auto _ : bench) {
    game.Rewind();
    benchmark::DoNotOptimize(game.Play(Move::Shift(2, up ? ShiftDirection::Up : ShiftDirection::Down)));
    up = !up;
  }
}
BENCHMARK(BM_Shift);

void BM_RotationOfTier2(benchmark::State& bench) {
  StartedGame game(Rotation::Allowed);
  for (auto _ : bench) {
    game.Rewind();
    benchmark::DoNotOptimize(game.Play(Move::Rotation(2, RotateDirection::Left)));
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
          const int index = static_cast<int>(random() % TierCellCount(tier));
          outcome = game.Play(Move::Placement(tier, index % TierSide(tier) + 1, index / TierSide(tier) + 1));
          break;
        }
        case 1: {
          const int arrow = static_cast<int>(random()) % 16;  // four arrows for each of tiers 2 to 5
          outcome = game.Play(Move::Shift(arrow / 4 + kFirstMovableTier, static_cast<ShiftDirection>(arrow % 4 + 1)));
          break;
        }
        default:
          const int button = static_cast<int>(random()) % 8;  // left and right for each of tiers 2 to 5
          outcome = game.Play(Move::Rotation(button / 2 + kFirstMovableTier, static_cast<RotateDirection>(button % 2 + 1)));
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
