// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "engine/position.h"
#include "rules/check_five.h"

namespace kolmaret::engine {

inline constexpr int kMateScore = 30000;
inline constexpr int kMaxPly = 128;
inline constexpr int kMateBound = kMateScore - 1000;  // beyond it a score is a proven win or loss

// The worth of an open line (no opposing piece on it) by its own pieces.
inline constexpr std::array<int, kLineLength> kLineWorth{0, 1, 6, 30, 150};
inline constexpr int kDoubleThreat = 2500;
inline constexpr int kTempo = 8;

// Surface cells where a placement by `own` completes a five.
Bitboard WinningCells(Bitboard own, Bitboard opponent);
// Surface cells where a placement by `own` makes an open four.
Bitboard ThreatCells(Bitboard own, Bitboard opponent);

// Both sides' lines of five, counted together in one pass, for what the
// search asks before it orders its moves: the cells WinningCells gives for
// either side and ThreatCells for `own`.
class LinesOfBoth {
 public:
  LinesOfBoth(Bitboard own, Bitboard opponent);
  Bitboard OwnWinningCells() const;
  Bitboard OpponentWinningCells() const;
  Bitboard OwnThreatCells() const;

 private:
  // Each line's count of one side's pieces, bit-sliced, by the bit of its first cell.
  struct Counts {
    Bitboard b0 = 0, b1 = 0, b2 = 0;
    Bitboard Any() const { return b0 | b1 | b2; }
  };
  static constexpr int kDirectionCount = 4;
  Bitboard own_;
  Bitboard opponent_;
  std::array<Counts, kDirectionCount> ownCounts_;
  std::array<Counts, kDirectionCount> opponentCounts_;
};

// What the evaluation reads of one side's pieces on the surface: the lines
// of five free of the other side's pieces, by how many pieces of its own they
// hold, and the cells that would complete one of its fours.
struct LineCounts {
  std::array<int, kLineLength + 1> open{};  // open[c]: lines holding c pieces, c from 1 to 4 (open[0], open[5] stay 0)
  Bitboard fourCells = 0;
  friend bool operator==(const LineCounts&, const LineCounts&) = default;
};
LineCounts CountLines(Bitboard own, Bitboard opponent);

// Whether a shift by the side to move would line up five of its own, leaving
// out what the shift uncovers of the tier below.
bool ShiftReachesFive(const Position& position);

// The position's worth to the side to move, in hundredths of a piece line,
// or a proven win when it has a four to complete (`ply` is the distance from
// the root). `noise` (0 for full strength) adds a fixed blur per position for
// the weak levels, so they err the same way every time.
int Evaluate(const Position& position, int noise = 0, int ply = 0);

}  // namespace kolmaret::engine
