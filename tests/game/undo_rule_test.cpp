// SPDX-License-Identifier: MIT
// Where undo and redo land against the computer, between people and between computers.
#include "game/undo_rule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rules/game_fixture.h"

namespace kolmaret {
namespace {

enum class Seats { TwoPeople, ComputerSecond, ComputerFirst, TwoComputers };

Players Seated(Seats seats) {
  Players players;
  if (seats == Seats::ComputerFirst || seats == Seats::TwoComputers) players.Seat(1) = Player::Computer(1);
  if (seats == Seats::ComputerSecond || seats == Seats::TwoComputers) players.Seat(2) = Player::Computer(2);
  return players;
}

struct Step {
  Seats seats;
  std::size_t played;  // where the game stands in the nine moves of red's win
  std::optional<std::size_t> undo;
  std::optional<std::size_t> redo;
};

std::string StepName(const Step& step) {
  static constexpr const char* kSeats[] = {"TwoPeople", "ComputerSecond", "ComputerFirst", "TwoComputers"};
  return std::string(kSeats[static_cast<int>(step.seats)]) + "After" + std::to_string(step.played);
}

void PrintTo(const Step& step, std::ostream* out) { *out << StepName(step); }

class UndoRuleTest : public ::testing::TestWithParam<Step> {};

// After an even number of moves red (seat 1) is to move, after an odd number blue.
TEST_P(UndoRuleTest, LandsWhereThePersonIsToMove) {
  const Step& step = GetParam();
  Game game;
  game.Start(GameSetup{});
  for (const Move move : testing::RedWinsOnTheTopRow()) ASSERT_NE(game.Play(move), Outcome::Refused);
  ASSERT_NE(game.State().Winner, 0);
  ASSERT_TRUE(game.GoTo(step.played));
  EXPECT_EQ(UndoTarget(game, Seated(step.seats)), step.undo);
  EXPECT_EQ(RedoTarget(game, Seated(step.seats)), step.redo);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UndoRuleTest,
    ::testing::Values(
        // One move at a time between equals.
        Step{Seats::TwoPeople, 4, 3, 5}, Step{Seats::TwoPeople, 0, std::nullopt, 1},
        Step{Seats::TwoPeople, 9, 8, std::nullopt}, Step{Seats::TwoComputers, 4, 3, 5},
        Step{Seats::TwoComputers, 1, 0, 2},
        // The computer's reply goes back and comes back with the person's move.
        Step{Seats::ComputerSecond, 4, 2, 6}, Step{Seats::ComputerSecond, 8, 6, 9},
        Step{Seats::ComputerFirst, 4, 3, 5}, Step{Seats::ComputerFirst, 7, 5, 9},
        // A game left with the computer to move: one step reaches the person.
        Step{Seats::ComputerSecond, 3, 2, 4}, Step{Seats::ComputerSecond, 0, std::nullopt, 2},
        // The computer's first move is no person's to take back.
        Step{Seats::ComputerFirst, 1, 0, 3}, Step{Seats::ComputerFirst, 2, 1, 3}),
    [](const ::testing::TestParamInfo<Step>& info) { return StepName(info.param); });

}  // namespace
}  // namespace kolmaret
