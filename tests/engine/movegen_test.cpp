// SPDX-License-Identifier: MIT
// The rules core is the oracle: random games played on both must agree on
// every legal move and on every position after each move.
#include "engine/movegen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <tuple>

#include "engine_fixture.h"

namespace kolmaret::engine {
namespace {

// Collects the rules core's legal moves as notations in a set, so the comparison with the engine
// ignores the order each side generates them in.
std::set<std::string> CoreLegal(const GameState& state, const GameSetup& settings) {
  std::set<std::string> notations;
  for (const kolmaret::Move move : LegalMoves(state, settings)) notations.insert(move.Notation());
  return notations;
}

// Converts each engine move to a core move before taking its notation, so both sets hold strings
// in the same form and compare with ==.
std::set<std::string> EngineLegal(const Position& position) {
  MoveList list;
  GenerateMoves(position, list);
  std::set<std::string> notations;
  for (const Move move : list) notations.insert(ToCoreMove(move).Notation());
  return notations;
}

// Makes `move` on both and reports where they part.
testing::AssertionResult SameAfter(const TwinGame& game, kolmaret::Move move) {
  // Works on copies, so the twin game is left as it was and every legal move of a position can be
  // tried from the same start.
  GameState state = game.state;
  const Outcome outcome = Play(state, game.settings, move);
  Position position = game.position;
  position.Play(*FromCoreMove(move));
  // Rebuilding an engine position from the core's state lets one equality test cover surfaces,
  // winner and the rest; a state that cannot be converted is itself a failure, reported with the
  // conversion's error.
  const Position::Converted core = Position::FromGameState(state, game.settings);
  if (!core.position) return testing::AssertionFailure() << move.Notation() << ": " << core.error;
  if ((outcome == Outcome::Won) != position.GameOver()) {
    return testing::AssertionFailure() << move.Notation() << ": the win is seen by one side only";
  }
  if (!(*core.position == position)) {
    return testing::AssertionFailure() << move.Notation() << ": positions differ (surface " << std::hex
                                       << core.position->Surface(0) << "/" << core.position->Surface(1) << " vs "
                                       << position.Surface(0) << "/" << position.Surface(1) << ", winner "
                                       << core.position->Winner() << " vs " << position.Winner() << ")";
  }
  // The key kept up move by move must match one computed from scratch, or the table would look
  // positions up under a stale key.
  if (position.Key() != position.ComputeKey()) return testing::AssertionFailure() << move.Notation() << ": stale key";
  return testing::AssertionSuccess();
}

class RandomGames : public testing::TestWithParam<std::tuple<Layout, Rotation>> {};

// 25,000 positions under each of the four settings. Every move of every
// sixteenth position is tried, the others follow the move the game takes.
TEST_P(RandomGames, EngineAgreesWithRulesCore) {
  const auto [layout, rotation] = GetParam();
  constexpr int kPositions = 25'000;
  constexpr int kGameLength = 120;
  // Seeded from the setting alone, so each of the four settings plays its own games and a failure
  // repeats from run to run.
  std::mt19937 random(static_cast<unsigned>(static_cast<int>(layout) * 10 + static_cast<int>(rotation)));
  TwinGame game(layout, rotation);
  int wins = 0;
  // `ply` counts the moves of the current game; it is set to -1 on a new game so the loop's
  // increment brings it to 0.
  for (int n = 0, ply = 0; n < kPositions; ++n, ++ply) {
    const std::vector<kolmaret::Move> legal = LegalMoves(game.state, game.settings);
    // Compared before the end check, so a finished position is checked too: both sides must then
    // give no moves.
    ASSERT_EQ(CoreLegal(game.state, game.settings), EngineLegal(game.position)) << "position " << n;
    // A game ends with no legal move left, or is cut off after 120 moves, so the positions do not
    // stay in long games.
    if (legal.empty() || ply == kGameLength) {
      wins += legal.empty() ? 1 : 0;
      game = TwinGame(layout, rotation);
      ply = -1;
      continue;
    }
    // Positions 0, 16, 32 and so on try every legal move; the rest try only the move the game goes
    // on with.
    if (n % 16 == 0) {
      for (const kolmaret::Move move : legal) ASSERT_TRUE(SameAfter(game, move)) << "position " << n;
    }
    const kolmaret::Move move = RandomMove(game, random, RandomPick::KindsAlike);
    ASSERT_TRUE(SameAfter(game, move)) << "position " << n;
    game.PlayBoth(move);
  }
  EXPECT_GT(wins, 20);  // the games must reach their ends, not only their middles
}

INSTANTIATE_TEST_SUITE_P(AllSettings, RandomGames,
                         testing::Combine(testing::Values(Layout::FigA, Layout::FigB),
                                          testing::Values(Rotation::NotAllowed, Rotation::Allowed)),
                         [](const auto& info) { return SettingName(std::get<0>(info.param), std::get<1>(info.param)); });

// Counts the leaves `depth` moves deep on the rules core: depth 0 counts the position itself, and
// a position without moves adds nothing.
std::uint64_t CorePerft(const GameState& state, const GameSetup& settings, int depth) {
  if (depth == 0) return 1;
  std::uint64_t count = 0;
  for (const kolmaret::Move move : LegalMoves(state, settings)) {
    GameState next = state;
    Play(next, settings, move);
    count += CorePerft(next, settings, depth - 1);
  }
  return count;
}

struct PerftCase {
  const char* name;
  Layout layout;
  Rotation rotation;
  std::vector<std::string_view> record;
  int depth;
  std::uint64_t count;  // computed by CorePerft and frozen

  friend void PrintTo(const PerftCase& c, std::ostream* out) { *out << c.name; }
};

const std::vector<PerftCase>& PerftCases() {
  static const std::vector<PerftCase> cases{
      {"StartFigA", Layout::FigA, Rotation::NotAllowed, {}, 3, 79156},
      {"StartFigBRotation", Layout::FigB, Rotation::Allowed, {}, 3, 128692},
      {"StartFigARotation", Layout::FigA, Rotation::Allowed, {}, 3, 128692},
      // Tier 3 was just shifted: it may not move in reply.
      {"OptionalRuleFigB", Layout::FigB, Rotation::Allowed, {"111", "3Rm"}, 3, 111866},
      {"MiddleGameFigB", Layout::FigB, Rotation::NotAllowed, {"111", "121", "2Um", "116", "3Rm", "126"}, 3, 63793},
      // Red has four along the top row of the surface: many lines end the game.
      {"NearWinFigARotation", Layout::FigA, Rotation::Allowed, {"111", "162", "121", "163", "131", "164", "141"}, 3, 80825},
  };
  return cases;
}

class PerftTable : public testing::TestWithParam<PerftCase> {};

// Engine and rules core must both give the frozen count, so a change in either one shows up even
// if the other changed alike.
TEST_P(PerftTable, EngineAndRulesCoreCountTheFrozenLeaves) {
  const PerftCase& c = GetParam();
  TwinGame game(c.layout, c.rotation);
  game.PlayRecord(c.record);
  EXPECT_EQ(Perft(game.position, c.depth), c.count);
  EXPECT_EQ(CorePerft(game.state, game.settings, c.depth), c.count);
}

INSTANTIATE_TEST_SUITE_P(Positions, PerftTable, testing::ValuesIn(PerftCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Perft, WonPositionHasNoMoves) {
  TwinGame game(Layout::FigA, Rotation::NotAllowed);
  // Red completes five along the top row with the ninth move: the position at depth 0 still counts
  // as one, but nothing lies beyond it.
  game.PlayRecord({"111", "162", "121", "163", "131", "164", "141", "165", "151"});
  ASSERT_TRUE(game.position.GameOver());
  EXPECT_EQ(Perft(game.position, 0), 1u);
  EXPECT_EQ(Perft(game.position, 1), 0u);
  EXPECT_EQ(Perft(game.position, 2), 0u);
}

}  // namespace
}  // namespace kolmaret::engine
