// SPDX-License-Identifier: MIT
// The match tool's arithmetic: Elo from a score, its interval, the SPRT.
#include "elo.h"

#include <algorithm>
#include <cmath>

namespace kolmaret::match {

namespace {

constexpr double kZ95 = 1.959963984540054;  // the normal distribution's 97.5 % quantile
constexpr double kRegularCount = 1e-3;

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
  if (tally.Games() == 0) return 0;
  constexpr double kPoints[3] = {1, 0.5, 0};
  const double counts[3] = {tally.wins == 0 ? kRegularCount : tally.wins,
                            tally.draws == 0 ? kRegularCount : tally.draws,
                            tally.losses == 0 ? kRegularCount : tally.losses};
  const double total = counts[0] + counts[1] + counts[2];
  // The best fit with mean s is p_i = f_i / (1 + t (x_i - s)), its t found
  // where the mean comes out at s; the sum below falls as t grows.
  const auto logFactors = [&](double s) {
    const auto meanGap = [&](double t) {
      double gap = 0;
      for (int i = 0; i < 3; ++i) gap += counts[i] / total * (kPoints[i] - s) / (1 + t * (kPoints[i] - s));
      return gap;
    };
    double low = -1 / (1 - s);
    double high = 1 / s;
    for (int step = 0; step < 200; ++step) {
      const double middle = (low + high) / 2;
      (meanGap(middle) > 0 ? low : high) = middle;
    }
    const double t = (low + high) / 2;
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += counts[i] * std::log1p(t * (kPoints[i] - s));
    return sum;
  };
  // log L(s1) - log L(s0), where log p_i = log f_i - log(1 + t (x_i - s)).
  return logFactors(ScoreFromElo(bounds.elo0)) - logFactors(ScoreFromElo(bounds.elo1));
}

SprtDecision Decide(double llr, const SprtBounds& bounds) {
  if (llr >= bounds.Upper()) return SprtDecision::AcceptH1;
  if (llr <= bounds.Lower()) return SprtDecision::AcceptH0;
  return SprtDecision::Continue;
}

}  // namespace kolmaret::match
