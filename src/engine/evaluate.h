// SPDX-License-Identifier: MIT
// The evaluation: a position's worth from its lines of five on the surface.
#pragma once

#include <array>
#include <cstdint>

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

// The largest weights the engine takes: even all together on every line
// they keep an estimate below a proven win's score.
inline constexpr int kMostLineWorth = 400;
inline constexpr int kMostDoubleThreat = 5000;
inline constexpr int kMostShiftToFive = 5000;
inline constexpr int kMostTempo = 100;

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
    // The lines holding exactly `count` pieces. A line holds at most five,
    // so where b2 is set b1 is not, and need not be looked at.
    template <int count>
    Bitboard Exactly() const {
      const Bitboard low = count & 1 ? b0 : ~b0;
      if constexpr ((count & 4) != 0) return low & b2;
      return low & (count & 2 ? b1 : ~b1) & ~b2;
    }
  };
  static constexpr int kDirectionCount = 4;
  template <int pieces>
  static Bitboard CompletingCells(const std::array<Counts, kDirectionCount>& mine,
                                  const std::array<Counts, kDirectionCount>& theirs, Bitboard own);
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
class Evaluator {
 public:
  // Weights beyond the largest taken are held to them.
  explicit Evaluator(const EvalWeights& weights = {});
  int operator()(const Position& position, int noise = 0, int ply = 0) const;
  const EvalWeights& Weights() const { return weights_; }

  // What a run of up to six cells of a line is worth, by its cells of both sides.
  static constexpr int kStripCells = 6;
  using StripTable = std::array<std::uint32_t, std::size_t{1} << (2 * kStripCells)>;

 private:
  EvalWeights weights_;
  StripTable strips_;
};

// The evaluation with the engine's own weights.
const Evaluator& DefaultEvaluator();
inline int Evaluate(const Position& position, int noise = 0, int ply = 0) {
  return DefaultEvaluator()(position, noise, ply);
}

}  // namespace kolmaret::engine
