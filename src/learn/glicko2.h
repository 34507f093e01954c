// SPDX-License-Identifier: MIT
// Glicko-2 ratings: the player's and each puzzle's, updated once per attempt.
#pragma once

#include <span>

namespace kolmaret::learn {

// A rating on the Glicko scale: 1500 for an unknown player, with its
// deviation (how unsure it is) and its volatility (how erratic the results).
struct Rating {
  double rating = 1500.0;
  double deviation = 350.0;
  double volatility = 0.06;

  friend bool operator==(const Rating&, const Rating&) = default;
};

// The deviation of a rating nobody has seen play; it never grows beyond it.
inline constexpr double kUnratedDeviation = 350.0;
// How fast the volatility may change (Glickman suggests 0.3 to 1.2).
inline constexpr double kDefaultTau = 0.5;

// One game of a rating period: the opponent as rated before it, and the
// result for the rated side (1 a win, 0.5 a draw, 0 a loss).
struct GameResult {
  Rating opponent;
  double score = 0.0;
};

// The rating after one rating period of `results`, by Glickman's "Example of
// the Glicko-2 system" (the volatility found by the Illinois algorithm). With
// no results only the deviation grows, to at most kUnratedDeviation.
Rating RatePeriod(const Rating& player, std::span<const GameResult> results, double tau = kDefaultTau);

// A puzzle attempt as a game of one period: solving it is a win for the
// player and a loss for the puzzle, failing it the reverse. Both are rated
// from what the other was before.
struct RatedAttempt {
  Rating player;
  Rating puzzle;
};
RatedAttempt RateAttempt(const Rating& player, const Rating& puzzle, bool solved, double tau = kDefaultTau);

}  // namespace kolmaret::learn
