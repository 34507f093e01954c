// SPDX-License-Identifier: MIT
// Glicko-2 ratings: the player's and each puzzle's, updated once per attempt.
#include "learn/glicko2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kolmaret::learn {

namespace {

// Glicko-2 works on its own scale: mu = (r - 1500) / 173.7178, phi = RD / 173.7178.
constexpr double kScale = 173.7178;
constexpr double kCentre = 1500.0;
// Glickman's convergence tolerance for the volatility.
constexpr double kEpsilon = 0.000001;
// The Illinois iteration halves its interval every other step at worst; far
// more than enough, and a bound on a loop fed by stored numbers.
constexpr int kMostIterations = 200;

double G(double phi) { return 1.0 / std::sqrt(1.0 + 3.0 * phi * phi / (std::numbers::pi * std::numbers::pi)); }

double Expected(double mu, double muOpponent, double phiOpponent) {
  return 1.0 / (1.0 + std::exp(-G(phiOpponent) * (mu - muOpponent)));
}

// Step 5: the new volatility, the root of f by the Illinois algorithm.
double NewVolatility(double sigma, double phi, double v, double delta, double tau) {
  const double a = std::log(sigma * sigma);
  const auto f = [&](double x) {
    const double ex = std::exp(x);
    const double d = phi * phi + v + ex;
    return ex * (delta * delta - phi * phi - v - ex) / (2.0 * d * d) - (x - a) / (tau * tau);
  };
  double A = a;
  double B = 0.0;
  if (delta * delta > phi * phi + v) {
    B = std::log(delta * delta - phi * phi - v);
  } else {
    int k = 1;
    while (f(a - k * tau) < 0 && k < kMostIterations) ++k;
    B = a - k * tau;
  }
  double fA = f(A);
  double fB = f(B);
  for (int i = 0; i < kMostIterations && std::abs(B - A) > kEpsilon; ++i) {
    const double C = A + (A - B) * fA / (fB - fA);
    const double fC = f(C);
    if (fC * fB <= 0) {
      A = B;
      fA = fB;
    } else {
      fA /= 2.0;
    }
    B = C;
    fB = fC;
  }
  return std::exp(A / 2.0);
}

}  // namespace

Rating RatePeriod(const Rating& player, std::span<const GameResult> results, double tau) {
  const double mu = (player.rating - kCentre) / kScale;
  const double phi = player.deviation / kScale;
  const double sigma = player.volatility;
  if (results.empty()) {
    const double grown = std::sqrt(phi * phi + sigma * sigma) * kScale;
    return {player.rating, std::min(grown, kUnratedDeviation), sigma};
  }

  // Steps 3 and 4: the estimated variance and the estimated improvement.
  double inverseV = 0.0;
  double sum = 0.0;
  for (const GameResult& result : results) {
    const double muJ = (result.opponent.rating - kCentre) / kScale;
    const double phiJ = result.opponent.deviation / kScale;
    const double g = G(phiJ);
    const double e = Expected(mu, muJ, phiJ);
    inverseV += g * g * e * (1.0 - e);
    sum += g * (result.score - e);
  }
  const double v = 1.0 / inverseV;
  const double delta = v * sum;

  // Steps 5 to 7.
  const double newSigma = NewVolatility(sigma, phi, v, delta, tau);
  const double phiStar = std::sqrt(phi * phi + newSigma * newSigma);
  const double newPhi = 1.0 / std::sqrt(1.0 / (phiStar * phiStar) + 1.0 / v);
  const double newMu = mu + newPhi * newPhi * sum;
  return {kCentre + kScale * newMu, std::min(kScale * newPhi, kUnratedDeviation), newSigma};
}

RatedAttempt RateAttempt(const Rating& player, const Rating& puzzle, bool solved, double tau) {
  const GameResult forPlayer[] = {{puzzle, solved ? 1.0 : 0.0}};
  const GameResult forPuzzle[] = {{player, solved ? 0.0 : 1.0}};
  return {RatePeriod(player, forPlayer, tau), RatePeriod(puzzle, forPuzzle, tau)};
}

}  // namespace kolmaret::learn
