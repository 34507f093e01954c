// SPDX-License-Identifier: MIT
// The match tool's arithmetic: Elo from a score, its interval, the SPRT.
#pragma once

#include <optional>

namespace kolmaret::match {

// Games from ENGINE_A's side.
struct Tally {
  int wins = 0;
  int losses = 0;
  int draws = 0;

  int Games() const { return wins + losses + draws; }
  // Points a game, a win 1 and a draw one half; 0.5 before any game.
  double Score() const;
};

// The logistic Elo difference that expects `score` (0 < score < 1):
// -400 log10(1 / score - 1). Nothing at 0 or 1, where it is unbounded.
std::optional<double> EloFromScore(double score);
// The expected score at an Elo difference: 1 / (1 + 10^(-elo / 400)).
double ScoreFromElo(double elo);

struct EloEstimate {
  std::optional<double> elo;
  // The 95 % interval; an end is missing where it is unbounded.
  std::optional<double> lower;
  std::optional<double> upper;
};
// The Elo difference and its 95 % interval from the score's normal
// approximation: the score's variance over the games, each a win, a draw or
// a loss (trinomial), divided by their number.
EloEstimate EstimateElo(const Tally& tally);

// A sequential probability ratio test of H0 "the difference is elo0" against
// H1 "it is elo1", with error rates alpha and beta.
struct SprtBounds {
  double elo0 = 0;
  double elo1 = 5;
  double alpha = 0.05;
  double beta = 0.05;

  double Lower() const;  // ln(beta / (1 - alpha)): at or below it, H0 is accepted
  double Upper() const;  // ln((1 - beta) / alpha): at or above it, H1 is accepted
};
enum class SprtDecision { Continue, AcceptH0, AcceptH1 };

// The generalised SPRT's log-likelihood ratio over trinomial results (win,
// draw, loss): the log of the likelihood of the results under the
// distribution of the three that fits them best with the score s1 that elo1
// expects, over the same with s0. A count of 0 counts as 0.001, so that a
// one-sided start (all wins) gives a finite ratio.
double LogLikelihoodRatio(const Tally& tally, const SprtBounds& bounds);
SprtDecision Decide(double llr, const SprtBounds& bounds);

}  // namespace kolmaret::match
