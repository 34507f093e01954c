// SPDX-License-Identifier: MIT
// The move record's notation and the optional rule against moving back the tier just moved.
#include "rules/move_record.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace kolmaret {
namespace {

using testing::RulesGame;
using testing::Placing;
using testing::Rotating;
using testing::Shifting;
using Dir = ShiftDirection;
using Turn = RotateDirection;

// One expected record: the moves are played in order on a fresh RulesGame, and `records` lists the
// three-character text each accepted move adds, in the same order.
struct RecordCase {
  const char* name;
  std::vector<Move> moves;  // from a fig. A start with rotation allowed
  std::vector<std::string> records;
};

// Holds no state of its own, so each case builds a new RulesGame and cases cannot affect one
// another.
class MoveRecordOf : public ::testing::TestWithParam<RecordCase> {};

// PlayAll must accept every move or the case stops. The record is then compared as a whole vector,
// so the count and order of entries matter as well as their text.
TEST_P(MoveRecordOf, EveryKindOfMoveIsThreeCharactersLedByItsTier) {
  RulesGame game;
  ASSERT_TRUE(game.PlayAll(GetParam().moves));
  EXPECT_EQ(game.Record(), GetParam().records);
}

// The cases give the layout of each kind of record. A placement is tier, column and row, as in
// Placing(1, 3, 1) giving "131". A shift is tier, a direction letter U, R, D or L, then 'm'. A
// turn is tier, L or R, then 'r'. The naming lambda turns each case's name into its test name, so
// names must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Games, MoveRecordOf,
    ::testing::Values(
        // Placements give tier, column and row in the tier's own coordinates.
        RecordCase{"Placements",
                   {Placing(1, 3, 1), Placing(5, 2, 2), Placing(4, 3, 2), Placing(2, 5, 5), Placing(3, 4, 1)},
                   {"131", "522", "432", "255", "341"}},
        RecordCase{"ShiftsInEveryDirection",
                   {Shifting(2, Dir::Up), Shifting(5, Dir::Up), Shifting(3, Dir::Right), Shifting(5, Dir::Down),
                    Shifting(3, Dir::Left), Shifting(5, Dir::Right)},
                   {"2Um", "5Um", "3Rm", "5Dm", "3Lm", "5Rm"}},
        RecordCase{"RotationsBothWays",
                   {Rotating(2, Turn::Left), Rotating(3, Turn::Right), Rotating(4, Turn::Right),
                    Rotating(5, Turn::Left)},
                   {"2Lr", "3Rr", "4Rr", "5Lr"}},
        RecordCase{"MixedInMoveOrder",
                   {Placing(1, 1, 1), Shifting(3, Dir::Up), Rotating(4, Turn::Left), Placing(1, 6, 6)},
                   {"111", "3Um", "4Lr", "166"}}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// The optional rule as the handlers ask it: after the moves, is this tier
// blocked for the player to move?
struct RuleCase {
  // Also becomes the test name through the instantiation's lambda.
  const char* name;
  // Played from a fresh game before the question is asked; empty asks about the very first move.
  std::vector<Move> moves;
  // The tier asked about, for the player who is to move after `moves`.
  int tier;
  // The answer OpponentJustMovedTier must give.
  bool blocked;
};

class OptionalRule : public ::testing::TestWithParam<RuleCase> {};

// Only the last move counts. After Shifting(3, Up) only tier 3 is blocked, and tiers 4 and 5
// carried along stay free. A shift of tier 2 in between moves the block onto tier 2, and a
// placement in between clears it.
TEST_P(OptionalRule, BlocksOnlyTheTierTheOpponentJustShiftedOrRotated) {
  RulesGame game;
  ASSERT_TRUE(game.PlayAll(GetParam().moves));
  EXPECT_EQ(OpponentJustMovedTier(game.state, GetParam().tier), GetParam().blocked);
}

// The empty history gives false for tier 3, so a game's first move is never blocked. Rotations in
// either direction block exactly like shifts.
INSTANTIATE_TEST_SUITE_P(
    Histories, OptionalRule,
    ::testing::Values(
        RuleCase{"FirstMoveOfTheGame", {}, 3, false},
        RuleCase{"AfterShiftSameTier", {Shifting(3, Dir::Up)}, 3, true},
        RuleCase{"AfterShiftTierBelow", {Shifting(3, Dir::Up)}, 2, false},
        RuleCase{"AfterShiftTierCarriedAlong", {Shifting(3, Dir::Up)}, 4, false},
        RuleCase{"AfterShiftTopTierCarriedAlong", {Shifting(3, Dir::Up)}, 5, false},
        RuleCase{"AfterLeftRotationSameTier", {Rotating(3, Turn::Left)}, 3, true},
        RuleCase{"AfterRightRotationSameTier", {Rotating(3, Turn::Right)}, 3, true},
        RuleCase{"AfterRotationTierTurnedAlong", {Rotating(3, Turn::Left)}, 4, false},
        RuleCase{"AfterPlacementOnTheTier", {Placing(3, 4, 2)}, 3, false},
        RuleCase{"AfterAMoveInBetween", {Shifting(3, Dir::Up), Shifting(2, Dir::Up)}, 3, false},
        RuleCase{"AfterAPlacementInBetween", {Rotating(5, Turn::Right), Placing(1, 1, 1)}, 5, false},
        RuleCase{"TheInBetweenMoveBlocksInstead", {Shifting(3, Dir::Up), Shifting(2, Dir::Up)}, 2, true},
        RuleCase{"TopTier", {Shifting(2, Dir::Up), Shifting(5, Dir::Right)}, 5, true}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// The rule as the shift and turn handlers apply it: a refused reply leaves
// everything as it was, an accepted one hands the turn over.
struct ReplyCase {
  // Also becomes the test name through the instantiation's lambda.
  const char* name;
  std::vector<Move> history;  // fig. A, rotation allowed
  // Tried by the player to move once `history` is played.
  Move reply;
  // Refused cases must leave the state untouched; accepted ones must pass the turn.
  Outcome outcome;
};

class MoveInReply : public ::testing::TestWithParam<ReplyCase> {};

// The same rule checked at the handlers, which keep each refusal separate from the play that
// follows it.
TEST_P(MoveInReply, IsRefusedOnlyForTheTierTheOpponentJustMoved) {
  const auto& c = GetParam();
  RulesGame game;
  ASSERT_TRUE(game.PlayAll(c.history));
  // A full copy, so a refused reply can be checked against every field with GameState equality.
  const GameState before = game.state;
  EXPECT_EQ(game.Play(c.reply), c.outcome);
  // Any field a refused reply touched would make this comparison fail.
  if (c.outcome == Outcome::Refused) {
    EXPECT_EQ(game.state, before);
  } else {
    // An accepted reply must make the opponent of the earlier mover current.
    EXPECT_EQ(game.state.CurrentPlayer, Opponent(before.CurrentPlayer));
  }
}

// After Shifting(3, Up), tier 3 refuses every shift and turn, including down, which the geometry
// would allow. "NestingStillRefusesAShiftOfAFreeTier" shows another rule refusing tier 2 after a
// placement, when the optional rule blocks nothing.
INSTANTIATE_TEST_SUITE_P(
    Histories, MoveInReply,
    ::testing::Values(
        // Tier 3 now lies flush with tier 2's top edge, so down is open and
        // up is closed by both rules: still a single refusal.
        ReplyCase{"ShiftDownAfterOpponentShiftedTheTier", {Shifting(3, Dir::Up)}, Shifting(3, Dir::Down),
                  Outcome::Refused},
        ReplyCase{"ShiftUpRefusedByBothRules", {Shifting(3, Dir::Up)}, Shifting(3, Dir::Up), Outcome::Refused},
        ReplyCase{"ShiftOfTierBelowStaysFree", {Shifting(3, Dir::Up)}, Shifting(2, Dir::Up), Outcome::Played},
        ReplyCase{"ShiftOfTierCarriedAlongStaysFree", {Shifting(3, Dir::Up)}, Shifting(4, Dir::Up), Outcome::Played},
        ReplyCase{"ShiftUpAfterOpponentTurnedTheTier", {Rotating(4, Turn::Right)}, Shifting(4, Dir::Up),
                  Outcome::Refused},
        ReplyCase{"ShiftLeftAfterOpponentTurnedTheTier", {Rotating(4, Turn::Right)}, Shifting(4, Dir::Left),
                  Outcome::Refused},
        ReplyCase{"ShiftRightAfterOpponentTurnedTheTier", {Rotating(4, Turn::Right)}, Shifting(4, Dir::Right),
                  Outcome::Refused},
        ReplyCase{"ShiftDownAfterOpponentTurnedTheTier", {Rotating(4, Turn::Right)}, Shifting(4, Dir::Down),
                  Outcome::Refused},
        ReplyCase{"ShiftAfterOpponentPlacedOnTheTier", {Placing(3, 4, 2)}, Shifting(3, Dir::Up), Outcome::Played},
        ReplyCase{"ShiftOfOwnTierAgainAfterAMoveInBetween", {Shifting(3, Dir::Up), Shifting(2, Dir::Up)},
                  Shifting(3, Dir::Down), Outcome::Played},
        ReplyCase{"NestingStillRefusesAShiftOfAFreeTier", {Placing(1, 1, 1)}, Shifting(2, Dir::Left), Outcome::Refused},
        ReplyCase{"TurnLeftAfterOpponentShiftedTheTier", {Shifting(3, Dir::Up)}, Rotating(3, Turn::Left),
                  Outcome::Refused},
        ReplyCase{"TurnRightAfterOpponentShiftedTheTier", {Shifting(3, Dir::Up)}, Rotating(3, Turn::Right),
                  Outcome::Refused},
        ReplyCase{"TurnAfterOpponentTurnedTheTierLeft", {Rotating(3, Turn::Left)}, Rotating(3, Turn::Left),
                  Outcome::Refused},
        ReplyCase{"TurnAfterOpponentTurnedTheTierRight", {Rotating(3, Turn::Right)}, Rotating(3, Turn::Left),
                  Outcome::Refused},
        ReplyCase{"ShiftAfterOpponentTurnedTheTier", {Rotating(3, Turn::Right)}, Shifting(3, Dir::Up),
                  Outcome::Refused},
        ReplyCase{"TurnOfTierBelowStaysFree", {Shifting(3, Dir::Up)}, Rotating(2, Turn::Left), Outcome::Played},
        ReplyCase{"TurnOfTierAboveStaysFree", {Shifting(3, Dir::Up)}, Rotating(4, Turn::Right), Outcome::Played},
        ReplyCase{"TurnOfTopTierStaysFree", {Rotating(3, Turn::Left)}, Rotating(5, Turn::Left), Outcome::Played},
        ReplyCase{"TurnAfterOpponentPlacedOnTheTier", {Placing(3, 4, 2)}, Rotating(3, Turn::Right), Outcome::Played},
        ReplyCase{"TurnOfOwnTierAgainAfterAnotherTierMoved", {Rotating(3, Turn::Left), Rotating(2, Turn::Left)},
                  Rotating(3, Turn::Left), Outcome::Played},
        ReplyCase{"TurnOfOwnTierAgainAfterAPlacement", {Rotating(3, Turn::Left), Placing(1, 1, 1)},
                  Rotating(3, Turn::Right), Outcome::Played}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// StartGame must forget the last move, or a blocked tier would carry over into the new game.
TEST(OptionalRule, FirstMoveOfANewGameIsFreeWhateverTheLastGameDid) {
  // One shift and one turn of tier 3, each tried in a game of its own.
  for (const Move& last : {Shifting(3, Dir::Up), Rotating(3, Turn::Right)}) {
    RulesGame game;
    // The placement comes first so that `last` is the second move. Tier 3 is then blocked for the
    // player who moves next.
    ASSERT_TRUE(game.PlayAll({Placing(1, 1, 1), last}));
    ASSERT_TRUE(OpponentJustMovedTier(game.state, 3));

    // Restarts on the same state and settings, not on a new RulesGame, so any leftover memory of
    // the last move would show.
    StartGame(game.state, game.settings);
    // Every movable tier must be free, not just tier 3.
    for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
      EXPECT_FALSE(OpponentJustMovedTier(game.state, tier)) << "tier " << tier;
    }
    // The move that was blocked before the restart is now played.
    EXPECT_EQ(game.Play(last), Outcome::Played);
  }
}

}  // namespace
}  // namespace kolmaret
