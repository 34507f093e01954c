// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "engine/position.h"
#include "rules/check_five.h"

namespace kolmaret::engine {

inline constexpr int kMateScore = 30000;
inline constexpr int kMaxPly = 128;
inline constexpr int kMateBound = kMateScore - 1000;  // beyond it a score is a proven win or loss

// What the evaluation counts, in hundredths of a piece line. The defaults are
// the engine's own; other values are for tuning them by matches.
struct EvalWeights {
  std::array<int, kLineLength> lineWorth{0, 1, 6, 30, 150};  // an open line by its own pieces, 0 to 4
  int doubleThreat = 2500;  // against the side facing two fours
  int shiftToFive = 1250;   // for the side to move whose shift may line up five
  int tempo = 8;            // for the side to move
  friend bool operator==(const EvalWeights&, const EvalWeights&) = default;
};

// Surface cells where a placement by `own` completes a five.
Bitboard WinningCells(Bitboard own, Bitboard opponent);
// Surface cells where a placement by `own` makes an open four.
Bitboard ThreatCells(Bitboard own, Bitboard opponent);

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
int Evaluate(const Position& position, int noise = 0, int ply = 0, const EvalWeights& weights = {});

}  // namespace kolmaret::engine
