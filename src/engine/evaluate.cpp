// SPDX-License-Identifier: MIT
#include "engine/evaluate.h"

#include <array>
#include <bit>

namespace kolmaret::engine {

namespace {

// The four directions of a five: the step between its cells, the surface
// bits where one may start, and where those starts go in a packed word. The
// packed places never overlap, so one bit count serves all directions.
struct Direction {
  int step;
  Bitboard starts;
  int packShift;
};
constexpr std::array<Direction, 4> kDirections{{
    {1, kStartColumns12, 0},
    {kBaseSide, kStartRows12, 36},
    {kBaseSide + 1, kStartColumns12 & kStartRows12, 2},
    {kBaseSide - 1, kStartColumns56 & kStartRows12, 0},
}};

// Every line of direction `d` at once, each by the bit of its first cell:
// the bit-sliced count of its own pieces (b2 b1 b0) and whether any of the
// opponent's lies on it.
struct LineSums {
  Bitboard b0 = 0, b1 = 0, b2 = 0, blocked = 0;

  LineSums(Bitboard own, Bitboard opponent, const Direction& d) {
    for (int i = 0; i < kLineLength; ++i) {
      const Bitboard x = own >> (i * d.step);
      const Bitboard carry0 = b0 & x;
      b0 ^= x;
      b2 |= b1 & carry0;
      b1 ^= carry0;
      blocked |= opponent >> (i * d.step);
    }
  }
  // The starts of the lines free of the opponent that hold exactly three or
  // four own pieces.
  Bitboard OpenThrees(const Direction& d) const { return d.starts & ~blocked & b0 & b1 & ~b2; }
  Bitboard OpenFours(const Direction& d) const { return d.starts & ~blocked & b2 & ~b0; }
};

// The cells of the lines starting at `starts` that `own` does not hold.
Bitboard FreeCells(Bitboard starts, Bitboard own, const Direction& d) {
  Bitboard cells = 0;
  for (int i = 0; starts != 0 && i < kLineLength; ++i) cells |= (starts << (i * d.step)) & ~own;
  return cells;
}

}  // namespace

Bitboard WinningCells(Bitboard own, Bitboard opponent) {
  Bitboard cells = 0;
#pragma GCC unroll 4
  for (const Direction& d : kDirections) cells |= FreeCells(LineSums(own, opponent, d).OpenFours(d), own, d);
  return cells;
}

Bitboard ThreatCells(Bitboard own, Bitboard opponent) {
  Bitboard cells = 0;
#pragma GCC unroll 4
  for (const Direction& d : kDirections) cells |= FreeCells(LineSums(own, opponent, d).OpenThrees(d), own, d);
  return cells;
}

namespace {

// Open lines of `own` (none of `opponent` on them) by their piece count, as
// packed start bits, and the cells that would complete a four.
struct LineTally {
  std::array<Bitboard, 5> open{};  // open[c]: lines with c own pieces
  Bitboard fourCells = 0;
};

LineTally Tally(Bitboard own, Bitboard opponent) {
  LineTally tally;
#pragma GCC unroll 4
  for (const Direction& d : kDirections) {
    const LineSums sums(own, opponent, d);
    const Bitboard open = d.starts & ~sums.blocked;
    tally.open[1] |= (open & sums.b0 & ~sums.b1 & ~sums.b2) << d.packShift;
    tally.open[2] |= (open & ~sums.b0 & sums.b1 & ~sums.b2) << d.packShift;
    tally.open[3] |= sums.OpenThrees(d) << d.packShift;
    const Bitboard fours = sums.OpenFours(d);
    tally.open[4] |= fours << d.packShift;
    tally.fourCells |= FreeCells(fours, own, d);
  }
  return tally;
}

int Worth(const LineTally& tally, const EvalWeights& weights) {
  int worth = 0;
  for (int count = 1; count <= 4; ++count) {
    worth += weights.lineWorth[static_cast<std::size_t>(count)] * BitCount(tally.open[static_cast<std::size_t>(count)]);
  }
  return worth;
}

}  // namespace

LineCounts CountLines(Bitboard own, Bitboard opponent) {
  const LineTally tally = Tally(own, opponent);
  LineCounts counts;
  for (int count = 1; count < kLineLength; ++count) {
    counts.open[static_cast<std::size_t>(count)] = BitCount(tally.open[static_cast<std::size_t>(count)]);
  }
  counts.fourCells = tally.fourCells;
  return counts;
}

// The stack's part of the surface moves one cell. What the shift uncovers of
// the tier below is left out, so this is a hint for the evaluation, not a proof.
bool ShiftReachesFive(const Position& position) {
  const Bitboard own = position.Surface(position.SideToMove());
  const TierLayout layout = position.Layout();
  const auto& origin = kTables.originIndex[layout];
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    if (tier == position.BlockedTier()) continue;
    const Bitboard footprint = kTables.footprint[static_cast<std::size_t>(tier)][origin[static_cast<std::size_t>(tier)]];
    const Bitboard moving = own & footprint;
    const Bitboard resting = own & ~footprint;
    const bool up = OffsetY(layout, tier) != 0;
    const bool left = OffsetX(layout, tier) != 0;
    const auto moved = [](Bitboard cells, bool back, int by) { return back ? cells >> by : cells << by; };
    const Bitboard vertical = moved(moving, up, kBaseSide) | (resting & ~moved(footprint, up, kBaseSide));
    const Bitboard horizontal = moved(moving, left, 1) | (resting & ~moved(footprint, left, 1));
    if (HasFive(vertical) || HasFive(horizontal)) return true;
  }
  return false;
}

int Evaluate(const Position& position, int noise, int ply, const EvalWeights& weights) {
  const int side = position.SideToMove();
  const Bitboard own = position.Surface(side);
  const Bitboard opponent = position.Surface(1 - side);
  const LineTally mine = Tally(own, opponent);
  // The side to move completes its own four at once: the fifth cell is always
  // in sight and empty.
  if (mine.fourCells != 0) return kMateScore - (ply + 1);
  const LineTally theirs = Tally(opponent, own);
  int score = weights.tempo + Worth(mine, weights) - Worth(theirs, weights);
  // Two of the opponent's fours can seldom both be stopped.
  if (BitCount(theirs.fourCells) >= 2) score -= weights.doubleThreat;
  if (ShiftReachesFive(position)) score += weights.shiftToFive;
  if (noise != 0) {
    const auto spread = static_cast<std::uint64_t>(2 * noise + 1);
    score += static_cast<int>((position.Key() * 0x9E3779B97F4A7C15ULL >> 40) % spread) - noise;
  }
  return score;
}

}  // namespace kolmaret::engine
