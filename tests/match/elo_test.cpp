// SPDX-License-Identifier: MIT
// The match tool's arithmetic: Elo, its interval and the SPRT.
#include "elo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

namespace kolmaret::match {
namespace {

constexpr double kNone = NAN;  // an end that is unbounded

struct EloCase {
  Tally tally;
  double elo;
  double lower;
  double upper;
};

void PrintTo(const Tally& tally, std::ostream* out) {
  *out << "+" << tally.wins << " -" << tally.losses << " =" << tally.draws;
}
void PrintTo(const EloCase& c, std::ostream* out) { PrintTo(c.tally, out); }

// Worked out by hand from the logistic formula and the trinomial variance.
class EloEstimateTest : public testing::TestWithParam<EloCase> {};

void ExpectNear(std::optional<double> actual, double expected) {
  if (std::isnan(expected)) {
    EXPECT_FALSE(actual) << *actual;
  } else {
    ASSERT_TRUE(actual);
    EXPECT_NEAR(*actual, expected, 0.01);
  }
}

TEST_P(EloEstimateTest, MatchesKnownResults) {
  const EloCase& c = GetParam();
  const EloEstimate estimate = EstimateElo(c.tally);
  ExpectNear(estimate.elo, c.elo);
  ExpectNear(estimate.lower, c.lower);
  ExpectNear(estimate.upper, c.upper);
}

INSTANTIATE_TEST_SUITE_P(
    Tallies, EloEstimateTest,
    testing::Values(EloCase{{60, 40, 0}, 70.4365, 2.7669, 143.9092},    // 0.6 with no draws
                    EloCase{{30, 20, 50}, 34.8601, -12.9297, 84.0108},  // draws narrow the interval
                    EloCase{{500, 400, 100}, 34.8601, 14.4368, 55.5266},
                    EloCase{{40, 60, 0}, -70.4365, -143.9092, -2.7669},  // the mirror image
                    EloCase{{6, 4, 0}, 70.4365, -150.2093, 388.8321},
                    EloCase{{3, 1, 0}, 190.8485, -126.4495, kNone},  // the upper end beyond a score of 1
                    EloCase{{1, 1, 0}, 0, kNone, kNone},
                    EloCase{{10, 0, 0}, kNone, kNone, kNone},  // all wins: no finite estimate
                    EloCase{{0, 10, 0}, kNone, kNone, kNone}));

TEST(EloTest, ScoreAndEloAreInverse) {
  for (const double elo : {-400.0, -35.0, 0.0, 5.0, 190.85}) {
    EXPECT_NEAR(*EloFromScore(ScoreFromElo(elo)), elo, 1e-9);
  }
  EXPECT_NEAR(ScoreFromElo(400), 10.0 / 11, 1e-12);
  EXPECT_FALSE(EloFromScore(0));
  EXPECT_FALSE(EloFromScore(1));
  EXPECT_FALSE(std::signbit(*EloFromScore(0.5)));
}

struct SprtCase {
  Tally tally;
  SprtBounds bounds;
  double llr;
  SprtDecision decision;
};

void PrintTo(const SprtCase& c, std::ostream* out) {
  PrintTo(c.tally, out);
  *out << " elo0 " << c.bounds.elo0 << " elo1 " << c.bounds.elo1;
}

// The ratios come from maximising each hypothesis's likelihood over the
// draw rate by a golden-section search, apart from the code under test.
class SprtTest : public testing::TestWithParam<SprtCase> {};

TEST_P(SprtTest, MatchesKnownRatios) {
  const SprtCase& c = GetParam();
  const double llr = LogLikelihoodRatio(c.tally, c.bounds);
  EXPECT_NEAR(llr, c.llr, 1e-4);
  EXPECT_EQ(Decide(llr, c.bounds), c.decision);
}

INSTANTIATE_TEST_SUITE_P(
    Tallies, SprtTest,
    testing::Values(SprtCase{{60, 40, 0}, {0, 5, 0.05, 0.05}, 0.277471, SprtDecision::Continue},
                    SprtCase{{30, 20, 50}, {0, 5, 0.05, 0.05}, 0.267472, SprtDecision::Continue},
                    SprtCase{{500, 400, 100}, {0, 10, 0.05, 0.05}, 2.738316, SprtDecision::Continue},
                    SprtCase{{400, 500, 100}, {0, 10, 0.05, 0.05}, -3.657517, SprtDecision::AcceptH0},
                    SprtCase{{1200, 1150, 650}, {-1, 4, 0.05, 0.05}, 0.680650, SprtDecision::Continue},
                    // One-sided starts stay finite, and sure only after enough games.
                    SprtCase{{10, 0, 0}, {0, 5, 0.05, 0.05}, 0.142876, SprtDecision::Continue},
                    SprtCase{{12, 0, 0}, {0, 100, 0.05, 0.05}, 2.963458, SprtDecision::AcceptH1},
                    SprtCase{{0, 0, 0}, {0, 5, 0.05, 0.05}, 0, SprtDecision::Continue}));

TEST(SprtTest, BoundsFollowTheErrorRates) {
  const SprtBounds bounds{0, 5, 0.05, 0.05};
  EXPECT_NEAR(bounds.Lower(), -2.944439, 1e-6);
  EXPECT_NEAR(bounds.Upper(), 2.944439, 1e-6);
  const SprtBounds lopsided{0, 5, 0.01, 0.2};
  EXPECT_NEAR(lopsided.Lower(), std::log(0.2 / 0.99), 1e-12);
  EXPECT_NEAR(lopsided.Upper(), std::log(0.8 / 0.01), 1e-12);
}

}  // namespace
}  // namespace kolmaret::match
