// SPDX-License-Identifier: MIT
#include "engine/evaluate.h"

#include <array>
#include <bit>

namespace kolmaret::engine {

namespace {

// The worth of an open line (no opposing piece on it) by its own pieces.
constexpr std::array<int, 5> kLineWorth{0, 1, 6, 30, 150};
constexpr int kDoubleThreat = 2500;
constexpr int kTempo = 8;

}  // namespace

Bitboard WinningCells(Bitboard own, Bitboard opponent) {
  Bitboard cells = 0;
  for (const Bitboard line : kTables.lines) {
    const Bitboard missing = line & ~own;
    if (missing != 0 && (missing & (missing - 1)) == 0 && (missing & opponent) == 0) cells |= missing;
  }
  return cells;
}

Bitboard ThreatCells(Bitboard own, Bitboard opponent) {
  Bitboard cells = 0;
  for (const Bitboard line : kTables.lines) {
    if ((line & opponent) == 0 && std::popcount(line & own) == 3) cells |= line & ~own;
  }
  return cells;
}

int Evaluate(const Position& position, int noise) {
  const int side = position.SideToMove();
  const Bitboard own = position.Surface(side);
  const Bitboard opponent = position.Surface(1 - side);
  int score = kTempo;
  Bitboard ownFours = 0;
  Bitboard opponentFours = 0;
  for (const Bitboard line : kTables.lines) {
    const Bitboard mine = line & own;
    const Bitboard theirs = line & opponent;
    if (theirs == 0) {
      const int count = std::popcount(mine);
      score += kLineWorth[static_cast<std::size_t>(count < 5 ? count : 4)];
      if (count == 4) ownFours |= line & ~own;
    } else if (mine == 0) {
      const int count = std::popcount(theirs);
      score -= kLineWorth[static_cast<std::size_t>(count < 5 ? count : 4)];
      if (count == 4) opponentFours |= line & ~opponent;
    }
  }
  // The side to move completes its own four at once; two of the opponent's
  // can seldom both be stopped.
  if (ownFours != 0) score += 4 * kDoubleThreat;
  else if (std::popcount(opponentFours) >= 2) score -= kDoubleThreat;
  if (noise != 0) {
    const auto spread = static_cast<std::uint64_t>(2 * noise + 1);
    score += static_cast<int>((position.Key() * 0x9E3779B97F4A7C15ULL >> 40) % spread) - noise;
  }
  return score;
}

}  // namespace kolmaret::engine
