// SPDX-License-Identifier: MIT
// The evaluation and the line counts it and the search read.
#include "engine/evaluate.h"

#include <algorithm>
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

LinesOfBoth::LinesOfBoth(Bitboard own, Bitboard opponent) : own_(own), opponent_(opponent) {
  static_assert(kDirections.size() == kDirectionCount);
  const auto add = [](Counts& counts, Bitboard x) {
    const Bitboard carry0 = counts.b0 & x;
    counts.b0 ^= x;
    counts.b2 |= counts.b1 & carry0;
    counts.b1 ^= carry0;
  };
#pragma GCC unroll 4
  for (std::size_t k = 0; k < kDirections.size(); ++k) {
    for (int i = 0; i < kLineLength; ++i) {
      add(ownCounts_[k], own >> (i * kDirections[k].step));
      add(opponentCounts_[k], opponent >> (i * kDirections[k].step));
    }
  }
}

// The cells that complete the lines of `mine` holding exactly `pieces` of
// its pieces and none of the other side's, whose counts are `theirs`.
template <int pieces>
[[gnu::always_inline]] inline Bitboard LinesOfBoth::CompletingCells(const std::array<Counts, kDirectionCount>& mine,
                                      const std::array<Counts, kDirectionCount>& theirs, Bitboard own) {
  Bitboard cells = 0;
#pragma GCC unroll 4
  for (std::size_t k = 0; k < kDirections.size(); ++k) {
    const Bitboard lines = kDirections[k].starts & ~theirs[k].Any() & mine[k].Exactly<pieces>();
    cells |= FreeCells(lines, own, kDirections[k]);
  }
  return cells;
}

Bitboard LinesOfBoth::OwnWinningCells() const { return CompletingCells<kLineLength - 1>(ownCounts_, opponentCounts_, own_); }
Bitboard LinesOfBoth::OpponentWinningCells() const {
  return CompletingCells<kLineLength - 1>(opponentCounts_, ownCounts_, opponent_);
}
Bitboard LinesOfBoth::OwnThreatCells() const { return CompletingCells<kLineLength - 2>(ownCounts_, opponentCounts_, own_); }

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

namespace {

// Every line of five lies in a strip of six cells (a row, a column, a long
// diagonal) or is a diagonal strip of five on its own, read as six whose
// missing cell both sides hold, so that no line through it is open. A
// strip's cells of both sides, six bits each, index one table of what its
// lines are worth.
constexpr int kStripCells = kBaseSide;
constexpr int kStripCount = 18;
constexpr int kGatherTo = 30;  // where the multiply lays a strip's six bits

struct Strip {
  int start;
  Bitboard cells;    // the strip's cells, shifted down by `start`
  Bitboard magic;    // gathers them into bits kGatherTo and up
  Bitboard missing;  // the local bit of a strip of five's absent sixth cell

  // Every partial product lands on its own bit, so the multiply never
  // carries and the six bits of the strip arrive whole.
  constexpr Bitboard Gather(Bitboard board) const {
    return (((board >> start) & cells) * magic) >> kGatherTo & ((Bitboard{1} << kStripCells) - 1);
  }
  constexpr std::size_t Index(Bitboard own, Bitboard opponent) const {
    return static_cast<std::size_t>((Gather(own) | missing) | (Gather(opponent) | missing) << kStripCells);
  }
};

// A strip from its first cell and step: bit k of a row, a column or a
// diagonal goes to local bit k, of an anti-diagonal to local bit 5 - k (the
// multiply that would keep its order would carry).
constexpr Strip MakeStrip(int start, int step, int length) {
  Strip strip{start, 0, 0, 0};
  for (int k = 0; k < length; ++k) strip.cells |= Bitboard{1} << (k * step);
  for (int k = 0; k < kStripCells; ++k) {
    const int to = step == kBaseSide - 1 ? kGatherTo + kStripCells - 1 - k : kGatherTo + k;
    strip.magic |= Bitboard{1} << (to - k * step);
  }
  strip.missing = ((Bitboard{1} << kStripCells) - 1) & ~strip.Gather(strip.cells << start);
  return strip;
}

constexpr std::array<Strip, kStripCount> MakeStrips() {
  std::array<Strip, kStripCount> strips{};
  std::size_t n = 0;
  for (int i = 0; i < kBaseSide; ++i) {
    strips[n++] = MakeStrip(i * kBaseSide, 1, kBaseSide);
    strips[n++] = MakeStrip(i, kBaseSide, kBaseSide);
  }
  strips[n++] = MakeStrip(0, kBaseSide + 1, kBaseSide);
  strips[n++] = MakeStrip(1, kBaseSide + 1, kLineLength);
  strips[n++] = MakeStrip(kBaseSide, kBaseSide + 1, kLineLength);
  strips[n++] = MakeStrip(kBaseSide - 1, kBaseSide - 1, kBaseSide);
  strips[n++] = MakeStrip(kBaseSide - 2, kBaseSide - 1, kLineLength);
  strips[n++] = MakeStrip(2 * kBaseSide - 1, kBaseSide - 1, kLineLength);
  return strips;
}
inline constexpr std::array<Strip, kStripCount> kStrips = MakeStrips();

// Each strip gathers every subset of its cells exactly, and the strips hold
// every line of the board once.
constexpr bool StripsGatherExactly() {
  std::array<Bitboard, kStripCount> stripCells{};
  for (std::size_t s = 0; s < kStrips.size(); ++s) {
    const Strip& strip = kStrips[s];
    const Bitboard cells = strip.cells << strip.start;
    if (BitCount(strip.Gather(cells)) != BitCount(cells)) return false;
    for (Bitboard subset = cells;; subset = (subset - 1) & cells) {
      Bitboard each = 0;
      for (Bitboard rest = subset; rest != 0; rest &= rest - 1) each |= strip.Gather(rest & (~rest + 1));
      if (strip.Gather(subset) != each) return false;
      if (subset == 0) break;
    }
    stripCells[s] = cells;
  }
  for (const Bitboard line : kTables.lines) {
    int holders = 0;
    for (const Bitboard cells : stripCells) holders += (line & cells) == line ? 1 : 0;
    if (holders != 1) return false;
  }
  return true;
}
static_assert(StripsGatherExactly());

// A strip's worth to the first side less its worth to the second, offset to
// stay positive, and the open fours of each, packed so that the sum over all
// strips keeps the fields apart.
constexpr int kWorthOffset = 1024;
constexpr int kOwnFoursShift = 16;
constexpr int kTheirFoursShift = 24;
constexpr int kMostStripWorth = (kStripCells - kLineLength + 1) * kMostLineWorth;
static_assert(kWorthOffset >= kMostStripWorth && kStripCount * (kWorthOffset + kMostStripWorth) < (1 << kOwnFoursShift));
static_assert(kStripCount * (kStripCells - kLineLength + 1) < (1 << (kTheirFoursShift - kOwnFoursShift)));
static_assert(Evaluator::kStripCells == kStripCells);

Evaluator::StripTable MakeStripWorth(const std::array<int, kLineLength>& lineWorth) {
  Evaluator::StripTable table{};
  for (std::size_t index = 0; index < table.size(); ++index) {
    const Bitboard own = index & ((1U << kStripCells) - 1);
    const Bitboard opponent = index >> kStripCells;
    int worth = 0;
    std::uint32_t ownFours = 0;
    std::uint32_t theirFours = 0;
    for (int first = 0; first + kLineLength <= kStripCells; ++first) {
      const Bitboard line = ((Bitboard{1} << kLineLength) - 1) << first;
      const int mine = BitCount(own & line);
      const int theirs = BitCount(opponent & line);
      if (theirs == 0 && mine < kLineLength) worth += lineWorth[static_cast<std::size_t>(mine)];
      if (mine == 0 && theirs < kLineLength) worth -= lineWorth[static_cast<std::size_t>(theirs)];
      ownFours += theirs == 0 && mine == kLineLength - 1 ? 1 : 0;
      theirFours += mine == 0 && theirs == kLineLength - 1 ? 1 : 0;
    }
    table[index] = static_cast<std::uint32_t>(worth + kWorthOffset) | ownFours << kOwnFoursShift |
                   theirFours << kTheirFoursShift;
  }
  return table;
}

EvalWeights HeldToTheMost(EvalWeights weights) {
  for (int& worth : weights.lineWorth) worth = std::clamp(worth, 0, kMostLineWorth);
  weights.doubleThreat = std::clamp(weights.doubleThreat, 0, kMostDoubleThreat);
  weights.shiftToFive = std::clamp(weights.shiftToFive, 0, kMostShiftToFive);
  weights.tempo = std::clamp(weights.tempo, 0, kMostTempo);
  return weights;
}

int StripWorth(std::uint32_t sum) {
  return static_cast<int>(sum & ((1U << kOwnFoursShift) - 1)) - kStripCount * kWorthOffset;
}
std::uint32_t StripOwnFours(std::uint32_t sum) { return sum >> kOwnFoursShift & ((1U << (kTheirFoursShift - kOwnFoursShift)) - 1); }
std::uint32_t StripTheirFours(std::uint32_t sum) { return sum >> kTheirFoursShift; }

}  // namespace

// The stack's part of the surface moves one cell. What the shift uncovers of
// the tier below is left out, so this is a hint for the evaluation, not a proof.
bool ShiftReachesFive(const Position& position) {
  const Bitboard own = position.Surface(position.SideToMove());
  // A shift moves pieces but makes none.
  if (BitCount(own) < kLineLength) return false;
  const TierLayout layout = position.Layout();
  const auto& origin = kTables.originIndex[layout];
  const auto footprint = [&](int tier) {
    return kTables.footprint[static_cast<std::size_t>(tier)][origin[static_cast<std::size_t>(tier)]];
  };
  const auto moved = [](Bitboard cells, bool back, int by) { return back ? cells >> by : cells << by; };
  // Whatever a shift leaves lies within the side's pieces and their moved
  // copies: without a five there, no shift makes one.
  Bitboard reach = own;
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    if (tier == position.BlockedTier()) continue;
    const Bitboard moving = own & footprint(tier);
    reach |= moved(moving, OffsetY(layout, tier) != 0, kBaseSide) | moved(moving, OffsetX(layout, tier) != 0, 1);
  }
  if (!HasFive(reach)) return false;
  // Without a five of its own, the side's five after a shift holds a moved piece.
  const bool needsMoved = !HasFive(own);
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    if (tier == position.BlockedTier()) continue;
    const Bitboard moving = own & footprint(tier);
    if (moving == 0 && needsMoved) continue;
    const Bitboard resting = own & ~footprint(tier);
    const bool up = OffsetY(layout, tier) != 0;
    const bool left = OffsetX(layout, tier) != 0;
    const Bitboard vertical = moved(moving, up, kBaseSide) | (resting & ~moved(footprint(tier), up, kBaseSide));
    const Bitboard horizontal = moved(moving, left, 1) | (resting & ~moved(footprint(tier), left, 1));
    if (HasFive(vertical) || HasFive(horizontal)) return true;
  }
  return false;
}

Evaluator::Evaluator(const EvalWeights& weights)
    : weights_(HeldToTheMost(weights)), strips_(MakeStripWorth(weights_.lineWorth)) {}

const Evaluator& DefaultEvaluator() {
  static const Evaluator evaluator;
  return evaluator;
}

int Evaluator::operator()(const Position& position, int noise, int ply) const {
  const int side = position.SideToMove();
  const Bitboard own = position.Surface(side);
  const Bitboard opponent = position.Surface(1 - side);
  std::uint32_t sum = 0;
#pragma GCC unroll 18
  for (const Strip& strip : kStrips) sum += strips_[strip.Index(own, opponent)];
  // The side to move completes its own four at once: the fifth cell is always
  // in sight and empty.
  if (StripOwnFours(sum) != 0) return kMateScore - (ply + 1);
  int score = weights_.tempo + StripWorth(sum);
  // Two of the opponent's fours can seldom both be stopped; two fours may
  // share their fifth cell, so only the cells tell.
  if (StripTheirFours(sum) >= 2 && BitCount(WinningCells(opponent, own)) >= 2) score -= weights_.doubleThreat;
  if (ShiftReachesFive(position)) score += weights_.shiftToFive;
  if (noise != 0) {
    const auto spread = static_cast<std::uint64_t>(2 * noise + 1);
    score += static_cast<int>((position.Key() * 0x9E3779B97F4A7C15ULL >> 40) % spread) - noise;
  }
  return score;
}

}  // namespace kolmaret::engine
