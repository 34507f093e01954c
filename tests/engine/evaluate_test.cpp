// SPDX-License-Identifier: MIT
// The rules core is the oracle for what the evaluation reads: its lines of
// five, counted cell by cell on the surface it composed, must give the
// engine's bit-sliced counts on positions of random games.
#include "engine/evaluate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <tuple>
#include <vector>

#include "engine_fixture.h"
#include "rules/check_five.h"

namespace kolmaret::engine {
namespace {

struct Counted {
  LineCounts lines;
  Bitboard threatCells = 0;  // the free cells of lines holding three pieces
};

Bitboard Bit(LineCell cell) { return Bitboard{1} << SurfaceIndex(cell.x, cell.y); }

Counted CountOnCore(const GameState& state, int ownColour, int opponentColour) {
  Counted counted;
  for (const Line& line : Lines()) {
    int own = 0;
    int opponent = 0;
    Bitboard free = 0;
    for (const LineCell cell : line) {
      const int code = state.Surface(cell.x, cell.y);
      own += code == ownColour ? 1 : 0;
      opponent += code == opponentColour ? 1 : 0;
      if (code != ownColour) free |= Bit(cell);
    }
    if (opponent != 0) continue;
    if (own < kLineLength) ++counted.lines.open[static_cast<std::size_t>(own)];
    if (own == kLineLength - 1) counted.lines.fourCells |= free;
    if (own == kLineLength - 2) counted.threatCells |= free;
  }
  counted.lines.open[0] = 0;  // the engine does not count lines that hold nothing
  return counted;
}

// Some shift of the side to move makes it the winner in the rules core.
bool CoreShiftWins(const GameState& state, const GameSetup& settings) {
  return std::ranges::any_of(LegalMoves(state, settings), [&](kolmaret::Move move) {
    if (move.Kind() != Action::Shift) return false;
    GameState next = state;
    Play(next, settings, move);
    return next.Winner == state.CurrentPlayer;
  });
}

// Every unblocked tier shifted both ways it can go, one by one, with no
// shortcut.
bool ShiftReachesFiveTierByTier(const Position& position) {
  const Bitboard own = position.Surface(position.SideToMove());
  const TierLayout layout = position.Layout();
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    if (tier == position.BlockedTier()) continue;
    const Bitboard footprint = kTables.footprint[static_cast<std::size_t>(tier)][kTables.originIndex[layout][static_cast<std::size_t>(tier)]];
    const bool up = OffsetY(layout, tier) != 0;
    const bool left = OffsetX(layout, tier) != 0;
    const Bitboard movedDown = up ? (own & footprint) >> kBaseSide : (own & footprint) << kBaseSide;
    const Bitboard coverDown = up ? footprint >> kBaseSide : footprint << kBaseSide;
    const Bitboard movedAcross = left ? (own & footprint) >> 1 : (own & footprint) << 1;
    const Bitboard coverAcross = left ? footprint >> 1 : footprint << 1;
    if (HasFive(movedDown | (own & ~footprint & ~coverDown)) || HasFive(movedAcross | (own & ~footprint & ~coverAcross))) return true;
  }
  return false;
}

// The same game with the two players' pieces exchanged and the other to move.
Position Exchanged(const TwinGame& game) {
  GameSetup swapped = game.settings;
  std::swap(swapped.PlayerColour(1), swapped.PlayerColour(2));
  GameState state = game.state;
  state.CurrentPlayer = Opponent(state.CurrentPlayer);
  return *Position::FromGameState(state, swapped).position;
}

class RandomPositions : public testing::TestWithParam<std::tuple<Layout, Rotation>> {
 protected:
  // Plays random games on both sides and calls `check` before every move.
  template <typename Check>
  void ForEachPosition(int count, Check check) {
    const auto [layout, rotation] = GetParam();
    std::mt19937 random(static_cast<unsigned>(static_cast<int>(layout) * 10 + static_cast<int>(rotation)));
    TwinGame game(layout, rotation);
    for (int n = 0; n < count; ++n) {
      if (LegalMoves(game.state, game.settings).empty() || game.position.GameOver()) {
        game = TwinGame(layout, rotation);
        continue;
      }
      check(game);
      if (testing::Test::HasFatalFailure()) return;
      game.PlayBoth(RandomMove(game, random, RandomPick::KindsAlike));
    }
  }
};

TEST_P(RandomPositions, LineCountsAgreeWithTheRulesCoreLines) {
  int fours = 0;
  ForEachPosition(4000, [&](const TwinGame& game) {
    const int side = game.position.SideToMove();
    for (const int player : {side, 1 - side}) {
      const int ownColour = game.settings.PlayerColour(player + 1);
      const int opponentColour = game.settings.PlayerColour(2 - player);
      const Counted expected = CountOnCore(game.state, ownColour, opponentColour);
      const Bitboard own = game.position.Surface(player);
      const Bitboard opponent = game.position.Surface(1 - player);
      ASSERT_EQ(CountLines(own, opponent), expected.lines) << "player " << player + 1;
      ASSERT_EQ(WinningCells(own, opponent), expected.lines.fourCells) << "player " << player + 1;
      ASSERT_EQ(ThreatCells(own, opponent), expected.threatCells) << "player " << player + 1;
      fours += expected.lines.fourCells != 0 ? 1 : 0;
    }
  });
  EXPECT_GT(fours, 50);  // the positions must reach the fours, not only the openings
}

TEST_P(RandomPositions, BothSidesCountedTogetherGiveEachSidesCells) {
  ForEachPosition(4000, [](const TwinGame& game) {
    const Bitboard own = game.position.Surface(game.position.SideToMove());
    const Bitboard opponent = game.position.Surface(1 - game.position.SideToMove());
    const LinesOfBoth lines(own, opponent);
    ASSERT_EQ(lines.OwnWinningCells(), WinningCells(own, opponent));
    ASSERT_EQ(lines.OpponentWinningCells(), WinningCells(opponent, own));
    ASSERT_EQ(lines.OwnThreatCells(), ThreatCells(own, opponent));
  });
}

TEST_P(RandomPositions, WinScoreExactlyWhenTheSideToMoveHasAFourWithItsFifthCellEmpty) {
  ForEachPosition(4000, [](const TwinGame& game) {
    const int side = game.position.SideToMove();
    const Counted mine = CountOnCore(game.state, game.settings.PlayerColour(side + 1), game.settings.PlayerColour(2 - side));
    for (int index = 0; index < kSurfaceCellCount; ++index) {
      if ((mine.lines.fourCells >> index & 1) == 0) continue;
      // The search plays that cell at once, without generating moves.
      ASSERT_EQ(game.state.Surface(index % kBaseSide + 1, index / kBaseSide + 1), kEmptyCode) << "cell " << index;
    }
    const int score = Evaluate(game.position, 0, 3);
    if (mine.lines.fourCells != 0) {
      ASSERT_EQ(score, kMateScore - 4);
    } else {
      ASSERT_LT(score, kMateBound);
      ASSERT_GT(score, -kMateBound);
    }
  });
}

TEST_P(RandomPositions, ShiftToFiveOnlyWhereTheRulesCoreAgrees) {
  int seen = 0;
  ForEachPosition(4000, [&](const TwinGame& game) {
    ASSERT_EQ(ShiftReachesFive(game.position), ShiftReachesFiveTierByTier(game.position));
    if (!ShiftReachesFive(game.position)) return;
    ++seen;
    ASSERT_TRUE(CoreShiftWins(game.state, game.settings));
  });
  EXPECT_GT(seen, 0);
}

TEST_P(RandomPositions, ScoreUnchangedWhenThePlayersPiecesAndTurnAreExchanged) {
  ForEachPosition(4000, [](const TwinGame& game) {
    const Position exchanged = Exchanged(game);
    ASSERT_EQ(exchanged.Surface(0), game.position.Surface(1));
    ASSERT_EQ(exchanged.SideToMove(), 1 - game.position.SideToMove());
    ASSERT_EQ(Evaluate(exchanged), Evaluate(game.position));
  });
}

// The score is the weighted sum of what the rules core counts, with each
// weight in its own place: distinct primes catch two weights exchanged. A
// side to move with a four wins at its next move, however far from the root.
TEST_P(RandomPositions, ScoreIsTheWeightedSumOfTheLinesCountedOnTheRulesCore) {
  const EvalWeights primes{.lineWorth = {0, 3, 7, 41, 113}, .doubleThreat = 1009, .shiftToFive = 503, .tempo = 11};
  const EvalWeights largest{.lineWorth = {0, kMostLineWorth, kMostLineWorth, kMostLineWorth, kMostLineWorth},
                            .doubleThreat = kMostDoubleThreat,
                            .shiftToFive = kMostShiftToFive,
                            .tempo = kMostTempo};
  const Evaluator withPrimes(primes);
  const Evaluator withLargest(largest);
  // The search's own evaluator first.
  const std::array<const Evaluator*, 3> evaluators{&DefaultEvaluator(), &withPrimes, &withLargest};
  int wins = 0;
  int doubleFours = 0;
  ForEachPosition(4000, [&](const TwinGame& game) {
    const int side = game.position.SideToMove();
    const int ownColour = game.settings.PlayerColour(side + 1);
    const int opponentColour = game.settings.PlayerColour(2 - side);
    const LineCounts mine = CountOnCore(game.state, ownColour, opponentColour).lines;
    const LineCounts theirs = CountOnCore(game.state, opponentColour, ownColour).lines;
    wins += mine.fourCells != 0 ? 1 : 0;
    doubleFours += mine.fourCells == 0 && std::popcount(theirs.fourCells) >= 2 ? 1 : 0;
    for (const Evaluator* evaluate : evaluators) {
      const EvalWeights& weights = evaluate->Weights();
      int expected = weights.tempo;
      for (std::size_t count = 1; count < kLineLength; ++count) {
        expected += weights.lineWorth[count] * (mine.open[count] - theirs.open[count]);
      }
      if (std::popcount(theirs.fourCells) >= 2) expected -= weights.doubleThreat;
      if (ShiftReachesFive(game.position)) expected += weights.shiftToFive;
      for (const int ply : {0, 5}) {
        ASSERT_EQ((*evaluate)(game.position, 0, ply), mine.fourCells != 0 ? kMateScore - (ply + 1) : expected) << "ply " << ply;
      }
    }
  });
  EXPECT_GT(wins, 0);
  EXPECT_GT(doubleFours, 0);  // the opponent's two fours must be met too
}

INSTANTIATE_TEST_SUITE_P(AllSettings, RandomPositions,
                         testing::Combine(testing::Values(Layout::FigA, Layout::FigB),
                                          testing::Values(Rotation::NotAllowed, Rotation::Allowed)),
                         [](const auto& info) { return SettingName(std::get<0>(info.param), std::get<1>(info.param)); });

}  // namespace
}  // namespace kolmaret::engine
