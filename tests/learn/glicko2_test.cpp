// SPDX-License-Identifier: MIT
// Glicko-2: Glickman's worked example, a period without games, and a puzzle attempt.
#include "learn/glicko2.h"

#include <gtest/gtest.h>

namespace kolmaret::learn {
namespace {

// "Example of the Glicko-2 system", steps 1 to 8.
TEST(Glicko2, MatchesGlickmansWorkedExample) {
  const Rating player{1500, 200, 0.06};
  const GameResult results[] = {{{1400, 30, 0.06}, 1}, {{1550, 100, 0.06}, 0}, {{1700, 300, 0.06}, 0}};
  const Rating after = RatePeriod(player, results, 0.5);
  EXPECT_NEAR(after.rating, 1464.06, 0.01);
  EXPECT_NEAR(after.deviation, 151.52, 0.01);
  EXPECT_NEAR(after.volatility, 0.05999, 0.00001);
}

// A player who sits out a period keeps the rating and grows less sure,
// but never less sure than someone never seen.
TEST(Glicko2, APeriodWithoutGamesOnlyGrowsTheDeviation) {
  const Rating after = RatePeriod({1700, 200, 0.06}, {});
  EXPECT_EQ(after.rating, 1700);
  EXPECT_EQ(after.volatility, 0.06);
  EXPECT_NEAR(after.deviation, 200.27, 0.01);  // sqrt(phi² + sigma²) on the Glicko-2 scale
  EXPECT_EQ(RatePeriod({1700, 350, 0.06}, {}).deviation, kUnratedDeviation);
}

// Solving is the player's win and the puzzle's loss; each moves against the
// other's old rating, and the surer side moves less.
TEST(Glicko2, AnAttemptMovesThePlayerAndThePuzzleApart) {
  const Rating player{1500, 300, 0.06};
  const Rating puzzle{1600, 80, 0.06};
  for (const bool solved : {true, false}) {
    SCOPED_TRACE(solved);
    const RatedAttempt rated = RateAttempt(player, puzzle, solved);
    const double playerGain = rated.player.rating - player.rating;
    const double puzzleGain = rated.puzzle.rating - puzzle.rating;
    EXPECT_EQ(playerGain > 0, solved);
    EXPECT_EQ(puzzleGain > 0, !solved);
    EXPECT_GT(std::abs(playerGain), 5 * std::abs(puzzleGain));
    EXPECT_LT(rated.player.deviation, player.deviation);
  }
}

}  // namespace
}  // namespace kolmaret::learn
