// SPDX-License-Identifier: MIT
#include "elo.h"

#include <cmath>

namespace kolmaret::match {

namespace {

constexpr double kZ95 = 1.959963984540054;  // the normal distribution's 97.5 % quantile

// The variance of one game's points around the mean score.
double GameVariance(const Tally& tally) {
  const int n = tally.Games();
  if (n == 0) return 0;
  const double s = tally.Score();
  return (tally.wins * (1 - s) * (1 - s) + tally.draws * (0.5 - s) * (0.5 - s) + tally.losses * s * s) / n;
}

}  // namespace

double Tally::Score() const {
  const int n = Games();
  return n == 0 ? 0.5 : (wins + 0.5 * draws) / n;
}

std::optional<double> EloFromScore(double score) {
  if (!(score > 0 && score < 1)) return std::nullopt;
  return -400 * std::log10(1 / score - 1) + 0.0;  // an even score gives +0, not -0
}

double ScoreFromElo(double elo) { return 1 / (1 + std::pow(10.0, -elo / 400)); }

EloEstimate EstimateElo(const Tally& tally) {
  EloEstimate estimate;
  const int n = tally.Games();
  if (n == 0) return estimate;
  const double s = tally.Score();
  estimate.elo = EloFromScore(s);
  const double margin = kZ95 * std::sqrt(GameVariance(tally) / n);
  estimate.lower = EloFromScore(s - margin);
  estimate.upper = EloFromScore(s + margin);
  return estimate;
}

double SprtBounds::Lower() const { return std::log(beta / (1 - alpha)); }
double SprtBounds::Upper() const { return std::log((1 - beta) / alpha); }

double LogLikelihoodRatio(const Tally& tally, const SprtBounds& bounds) {
  const double variance = GameVariance(tally);
  if (variance <= 0) return 0;
  const double s0 = ScoreFromElo(bounds.elo0);
  const double s1 = ScoreFromElo(bounds.elo1);
  return tally.Games() * (s1 - s0) * (2 * tally.Score() - s0 - s1) / (2 * variance);
}

SprtDecision Decide(double llr, const SprtBounds& bounds) {
  if (llr >= bounds.Upper()) return SprtDecision::AcceptH1;
  if (llr <= bounds.Lower()) return SprtDecision::AcceptH0;
  return SprtDecision::Continue;
}

}  // namespace kolmaret::match
