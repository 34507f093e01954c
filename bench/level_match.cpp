// SPDX-License-Identifier: MIT
// The level ladder: level L against level L - 1, for L from 2 to 5.
//   level_match [GAMES] [LEVEL5_MS] [FIRST_PAIRING]
// Games alternate the first move; the first half is fig. A without rotation,
// the second fig. B with rotation. The levels are deterministic, so each game
// pair (one per colour) opens with two random plies of its own. A game of more
// than 300 moves counts as a draw here only.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "engine/movegen.h"
#include "engine/search.h"

namespace kolmaret::engine {
namespace {

constexpr int kMoveCap = 300;

struct Tally {
  std::atomic<int> higherWins{0};
  std::atomic<int> lowerWins{0};
  std::atomic<int> draws{0};
  std::atomic<long long> plies{0};
};

// Plays one game; returns the winning level (0 for a draw).
int PlayGame(int higher, int lower, bool higherFirst, bool figB, unsigned openingSeed, std::int64_t level5Ms,
             long long& plies) {
  Position position = Position::Start(figB ? Layout::FigB : Layout::FigA, figB ? Rotation::Allowed : Rotation::NotAllowed);
  std::mt19937 random(openingSeed);
  std::vector<std::uint64_t> history;
  TranspositionTable tables[2] = {TranspositionTable(20), TranspositionTable(20)};
  const std::atomic<bool> stop{false};
  for (int ply = 0; ply < 2 * kMoveCap; ++ply) {
    Move move;
    const bool higherToMove = (ply % 2 == 0) == higherFirst;
    if (ply < 2) {
      MoveList list;
      GenerateMoves(position, list);
      move = list.moves[random() % static_cast<unsigned>(list.size)];
    } else {
      const int level = higherToMove ? higher : lower;
      Limits limits = LevelLimits(level);
      if (level == kStrongestLevel) limits.movetimeMs = level5Ms;
      move = Search(tables[higherToMove ? 0 : 1], position, limits, stop, {}, history).best;
    }
    history.push_back(position.Key());
    position.Play(move);
    plies = ply + 1;
    if (position.GameOver()) {
      const bool firstWon = position.Winner() == 1;
      return firstWon == higherFirst ? higher : lower;
    }
  }
  return 0;
}

}  // namespace
}  // namespace kolmaret::engine

int main(int argc, char** argv) {
  using namespace kolmaret::engine;
  const int games = argc > 1 ? std::atoi(argv[1]) : 60;
  const std::int64_t level5Ms = argc > 2 ? std::atoll(argv[2]) : 500;
  const int firstPairing = argc > 3 ? std::atoi(argv[3]) : 2;
  const unsigned threads = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
  for (int higher = firstPairing; higher <= kStrongestLevel; ++higher) {
    const int lower = higher - 1;
    Tally tally;
    std::atomic<int> next{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        for (int game; (game = next++) < games;) {
          const bool figB = game >= games / 2;
          const bool higherFirst = game % 2 == 0;
          long long plies = 0;
          const int winner = PlayGame(higher, lower, higherFirst, figB, static_cast<unsigned>(1000 + game / 2), level5Ms, plies);
          (winner == higher ? tally.higherWins : winner == lower ? tally.lowerWins : tally.draws) += 1;
          tally.plies += plies;
        }
      });
    }
    for (auto& worker : workers) worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double score = (tally.higherWins + 0.5 * tally.draws) / games;
    std::printf("L%d v L%d: %d games, +%d -%d =%d, score %.1f%%, %.1f plies a game, %.0f s\n", higher, lower, games,
                tally.higherWins.load(), tally.lowerWins.load(), tally.draws.load(), 100 * score,
                static_cast<double>(tally.plies) / games, seconds);
    std::fflush(stdout);
  }
  return 0;
}
