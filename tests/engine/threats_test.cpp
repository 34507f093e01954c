// SPDX-License-Identifier: MIT
// The rules core is the oracle: every win the threat search claims is played
// out against every defence the rules core allows (oracle/threat_proof.h).
#include "engine/threats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/movegen.h"
#include "engine/search.h"
#include "engine_fixture.h"
#include "oracle/brute_force.h"
#include "oracle/threat_proof.h"

namespace kolmaret::engine {
namespace {

// Enough for every position here to be searched to the end.
constexpr std::uint64_t kAmpleNodes = 20'000'000;

ThreatResult Threats(const Position& position, int ownMoves, std::uint64_t nodes = kAmpleNodes) {
  const std::atomic<bool> stop{false};
  return FindThreatWin(position, {.ownMoves = ownMoves, .nodes = nodes}, stop);
}

// Every position of random games in all four settings: a win in one is
// claimed exactly when the rules core has one, and every longer claim holds.
TEST(ThreatSearch, EveryClaimOnRandomGamesHoldsAgainstEveryDefence) {
  std::mt19937 random(5);
  int claims = 0;
  int longClaims = 0;
  for (const auto& [layout, rotation] :
       {std::pair{Layout::FigA, Rotation::NotAllowed}, {Layout::FigA, Rotation::Allowed},
        {Layout::FigB, Rotation::NotAllowed}, {Layout::FigB, Rotation::Allowed}}) {
    for (int gameNumber = 0; gameNumber < 8; ++gameNumber) {
      TwinGame game(layout, rotation);
      while (!game.position.GameOver()) {
        const ThreatResult result = Threats(game.position, 4, 200'000);
        ASSERT_EQ(result.win && result.win->ownMoves == 1, oracle::WinsWithin(game.state, game.settings, 1));
        if (result.win) {
          ++claims;
          if (result.win->ownMoves >= 3) ++longClaims;
          ASSERT_TRUE(oracle::ThreatWinHolds(game.state, game.settings, game.position, result.win->ownMoves))
              << "win " << result.win->ownMoves << " from " << ToCoreMove(result.win->first).Notation();
        }
        game.PlayBoth(RandomMove(game, random, RandomPick::AnyMove));
      }
    }
  }
  EXPECT_GT(claims, 200);
  EXPECT_GT(longClaims, 20);
}

class WinByThreats : public testing::TestWithParam<Tactic> {};

// The forced wins of the tactics table (their length exact by brute force)
// are all threat sequences, and the deeper table's wins are found at their
// length: each claim walked on the rules core. The defender, to move after
// the winner's first move, is lost, so nothing is claimed for it.
TEST_P(WinByThreats, FoundAtItsLengthAndNoneForTheLoser) {
  const Tactic& t = GetParam();
  TwinGame game(t.layout, t.rotation);
  game.PlayRecord(t.record);
  const ThreatResult result = Threats(game.position, t.winIn);
  ASSERT_TRUE(result.win);
  EXPECT_EQ(result.win->ownMoves, t.winIn);
  EXPECT_TRUE(oracle::ThreatWinHolds(game.state, game.settings, game.position, t.winIn));

  Position lost = game.position;
  lost.Play(result.win->first);
  ASSERT_FALSE(lost.GameOver());
  EXPECT_FALSE(Threats(lost, t.winIn + 1).win);
}

std::vector<Tactic> ShallowAndDeep() {
  std::vector<Tactic> all = ForcedWins();
  all.insert(all.end(), ThreatWins().begin(), ThreatWins().end());
  return all;
}

INSTANTIATE_TEST_SUITE_P(Positions, WinByThreats, testing::ValuesIn(ShallowAndDeep()),
                         [](const auto& info) { return std::string(info.param.name); });

// One move before each table position, the loser's last move is found to
// lose to the winner's threats, as long as the table says; every move so
// found is walked on the rules core, the opponent's win against every
// defence. (Up to five own moves: the six-move positions take minutes to
// search after every move.)
TEST(ThreatSearch, TheLosersLastMoveIsFoundRefuted) {
  std::array<int, 6> checkedOfLength{};
  for (const Tactic& t : ShallowAndDeep()) {
    if (t.winIn > 5) continue;
    ++checkedOfLength[static_cast<std::size_t>(t.winIn)];
    SCOPED_TRACE(t.name);
    TwinGame game(t.layout, t.rotation);
    game.PlayRecord(std::vector(t.record.begin(), t.record.end() - 1));
    const Move last = *FromCoreMove(*ParseMove(t.record.back()).move);
    const std::atomic<bool> stop{false};
    std::vector<std::pair<Move, int>> refuted;
    // Its proofs serve the walks below, which then need not search again.
    ThreatProver prover;
    prover.FindRefutedMoves(game.position, {.ownMoves = t.winIn}, kAmpleNodes, stop,
                            [&](Move move, int ownMoves) { refuted.emplace_back(move, ownMoves); });
    const auto found = std::find_if(refuted.begin(), refuted.end(), [&](const auto& r) { return r.first == last; });
    ASSERT_NE(found, refuted.end());
    EXPECT_EQ(found->second, t.winIn);
    for (const auto& [move, ownMoves] : refuted) {
      SCOPED_TRACE(ToCoreMove(move).Notation());
      GameState after = game.state;
      Play(after, game.settings, ToCoreMove(move));
      Position afterPosition = game.position;
      afterPosition.Play(move);
      EXPECT_TRUE(oracle::ThreatWinHolds(after, game.settings, afterPosition, ownMoves, prover));
    }
  }
  for (const int length : {2, 3, 5}) EXPECT_GT(checkedOfLength[static_cast<std::size_t>(length)], 0) << "wins of " << length;
}

// Quiet positions: the start and early games, each in both rotation rules.
TEST(ThreatSearch, NoneClaimedInQuietPositions) {
  const struct {
    const char* name;
    std::vector<std::string_view> figA;
    std::vector<std::string_view> figB;
  } cases[] = {
      {"start", {}, {}},
      {"one of each", {"111", "166"}, {"111", "116"}},
      {"six moves", {"166", "421", "163", "321", "4Rm", "231"}, {"116", "225", "3Rm", "121", "4Um", "311"}},
      {"ten moves",
       {"164", "3Rm", "215", "512", "211", "161", "511", "321", "166", "251"},
       {"116", "225", "3Rm", "121", "4Um", "311", "215", "5Dm", "313", "312"}},
  };
  for (const auto& [layout, rotation] :
       {std::pair{Layout::FigA, Rotation::NotAllowed}, {Layout::FigA, Rotation::Allowed},
        {Layout::FigB, Rotation::NotAllowed}, {Layout::FigB, Rotation::Allowed}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " in " + SettingName(layout, rotation));
      TwinGame game(layout, rotation);
      game.PlayRecord(layout == Layout::FigA ? c.figA : c.figB);
      ASSERT_FALSE(game.position.GameOver());
      const ThreatResult result = Threats(game.position, 6);
      EXPECT_FALSE(result.win) << "win " << result.win->ownMoves << " from "
                               << ToCoreMove(result.win->first).Notation();
    }
  }
}

TEST(ThreatSearch, StopsAtItsNodeBudgetWithNoClaim) {
  const Tactic& t = ThreatWins().front();
  TwinGame game(t.layout, t.rotation);
  game.PlayRecord(t.record);
  const ThreatResult result = Threats(game.position, t.winIn, 2000);
  EXPECT_FALSE(result.win);
  EXPECT_LE(result.nodes, 2000u + 64u);
}

class SearchWithThreats : public testing::TestWithParam<Tactic> {};

// At the root the threat search's deeper win is played and scored; where
// the full-width search proves a win as fast, its verdict stands, exact.
TEST_P(SearchWithThreats, PlaysTheShortestProvenWin) {
  const Tactic& t = GetParam();
  TwinGame game(t.layout, t.rotation);
  game.PlayRecord(t.record);
  const std::atomic<bool> stop{false};
  TranspositionTable table(16);
  const int depth = std::min(2 * t.winIn - 1, 3);
  const SearchResult result = Search(table, game.position, Limits{.depth = depth, .threatNodes = kAmpleNodes}, stop);
  EXPECT_EQ(result.score, (Score{Score::Kind::Win, t.winIn})) << result.score.Text();
  GameState next = game.state;
  Play(next, game.settings, ToCoreMove(result.best));
  Position nextPosition = game.position;
  nextPosition.Play(result.best);
  if (next.Winner != 0) {
    EXPECT_TRUE(oracle::MoverWins(game.state, next));
  } else if (t.winIn <= 3) {
    EXPECT_TRUE(oracle::EveryReplyLoses(next, game.settings, t.winIn - 1)) << ToCoreMove(result.best).Notation();
  } else {
    // Too deep for the brute force: the threat search's own first move, whose win is walked above.
    EXPECT_EQ(result.best, Threats(game.position, t.winIn).win->first);
  }
}

// With no other limit, the full-width search ends once it has looked as deep
// as a win shorter than the threat search's would lie: after depth 7 for a
// win in 5 own moves. On two threads the threat search runs beside it, and
// its win, handed over when found, is played just the same.
TEST(RootThreatSearch, FullWidthSearchStopsOnceNoShorterWinCanAppear) {
  for (const int threads : {1, 2}) {
    int figA = 0;
    int figB = 0;
    for (const Tactic& t : ThreatWins()) {
      if (t.winIn != 5) continue;
      ++(t.layout == Layout::FigA ? figA : figB);
      SCOPED_TRACE(testing::Message() << t.name << ", " << threads << " threads");
      TwinGame game(t.layout, t.rotation);
      game.PlayRecord(t.record);
      const std::atomic<bool> stop{false};
      TranspositionTable table(16);
      const SearchResult result = Search(table, game.position, Limits{.threads = threads, .threatNodes = kAmpleNodes}, stop);
      EXPECT_EQ(result.score, (Score{Score::Kind::Win, t.winIn})) << result.score.Text();
      EXPECT_EQ(result.best, Threats(game.position, t.winIn).win->first);
      // The second thread's answer may come while the full-width search is a depth further on.
      if (threads == 1) {
        EXPECT_EQ(result.depth, 2 * t.winIn - 3);
      } else {
        EXPECT_GE(result.depth, 2 * t.winIn - 3);
      }
    }
    EXPECT_GT(figA, 0);
    EXPECT_GT(figB, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, SearchWithThreats, testing::ValuesIn(ShallowAndDeep()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kolmaret::engine
