// SPDX-License-Identifier: MIT
#pragma once

#include "engine/position.h"

namespace kolmaret::engine {

inline constexpr int kMateScore = 30000;
inline constexpr int kMaxPly = 128;
inline constexpr int kMateBound = kMateScore - 1000;  // beyond it a score is a proven win or loss

// Surface cells where a placement by `own` completes a five.
Bitboard WinningCells(Bitboard own, Bitboard opponent);
// Surface cells where a placement by `own` makes an open four.
Bitboard ThreatCells(Bitboard own, Bitboard opponent);

// The position's worth to the side to move, in hundredths of a piece line,
// or a proven win when it has a four to complete (`ply` is the distance from
// the root). `noise` (0 for full strength) adds a fixed blur per position for
// the weak levels, so they err the same way every time.
int Evaluate(const Position& position, int noise = 0, int ply = 0);

}  // namespace kolmaret::engine
