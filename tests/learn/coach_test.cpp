// SPDX-License-Identifier: MIT
// The coach: a thrown-away win and a move that allows five each said once, nothing after a sound move.
#include "learn/coach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/movegen.h"
#include "engine/search.h"
#include "learn_fixture.h"
#include "oracle/brute_force.h"

namespace kolmaret::learn {
namespace {

using oracle::EveryReplyLoses;
using oracle::MoverWins;
using oracle::WinsWithin;

// The opponent, to move in `game`, makes five at once.
bool OpponentFiveNext(const CoreGame& game) { return game.state.Winner == 0 && WinsWithin(game.state, game.settings, 1); }

// A position of a random game, the side to move without a win in one, where
// one move lets the opponent make five and another does not.
struct Crossroads {
  std::vector<Move> moves;
  Move allowsFive = Move::Placement(1, 1, 1);
  Move sound = Move::Placement(1, 1, 1);
};

Crossroads FindCrossroads(Layout layout, Rotation rotation) {
  std::mt19937 random(11);
  for (int game = 0; game < 50; ++game) {
    CoreGame here(layout, rotation, {});
    std::vector<Move> moves;
    while (here.state.Winner == 0) {
      const std::vector<Move> legal = LegalMoves(here.state, here.settings);
      if (!WinsWithin(here.state, here.settings, 1)) {
        std::optional<Move> bad;
        std::optional<Move> good;
        for (const Move move : legal) {
          const CoreGame next = here.After(move);
          if (next.state.Winner != 0) continue;
          (OpponentFiveNext(next) ? bad : good) = move;
        }
        if (bad && good) return {moves, *bad, *good};
      }
      const Move move = legal[random() % legal.size()];
      here.PlayMove(move);
      moves.push_back(move);
    }
  }
  ADD_FAILURE() << "no position with a move that allows five";
  return {};
}

std::vector<Move> With(std::vector<Move> moves, std::initializer_list<Move> more) {
  moves.insert(moves.end(), more);
  return moves;
}

TEST(Coach, SaysOnceWhatAMoveThrewAwayAndNothingAfterASoundOne) {
  const Puzzle win = PuzzleOf(ForcedWinsIn(2).front());
  const CoreGame winning(win);
  const Move thrown = ThrownAwayWin(win, winning, kCoachDepth);
  const Crossroads crossroads = FindCrossroads(Layout::FigB, Rotation::Allowed);
  const CoreGame crossing(Layout::FigB, Rotation::Allowed, crossroads.moves);
  const int winner = static_cast<int>(win.moves.size() % 2);
  const int crosser = static_cast<int>(crossroads.moves.size() % 2);

  using Kind = CoachRemark::Kind;
  const struct {
    const char* what;
    Layout layout;
    Rotation rotation;
    int learner;
    std::vector<Move> moves;
    std::optional<Kind> said;
  } cases[] = {
      {"a thrown-away win", win.layout, win.rotation, winner, With(win.moves, {thrown}), Kind::ThrewAwayWin},
      {"the winning move", win.layout, win.rotation, winner, With(win.moves, {win.answer}), std::nullopt},
      {"the opponent's thrown-away win", win.layout, win.rotation, 1 - winner, With(win.moves, {thrown}), std::nullopt},
      {"a move that allows five", Layout::FigB, Rotation::Allowed, crosser, With(crossroads.moves, {crossroads.allowsFive}),
       Kind::AllowsFive},
      {"a move that stops the five", Layout::FigB, Rotation::Allowed, crosser, With(crossroads.moves, {crossroads.sound}),
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Coach coach(c.learner);
    const std::atomic<bool> stop{false};
    const std::optional<CoachRemark> remark = coach.Watch(c.layout, c.rotation, c.moves, stop);
    ASSERT_EQ(remark.has_value(), c.said.has_value());
    // Once said, not again: watched again, or the move taken back and made again.
    EXPECT_FALSE(coach.Watch(c.layout, c.rotation, c.moves, stop));
    if (!remark) continue;
    EXPECT_EQ(remark->kind, *c.said);
    EXPECT_EQ(remark->played, c.moves.back());
    ASSERT_TRUE(remark->better);

    // Checked on the rules core: the better move wins or lets no five
    // through, and the opponent's winning reply makes five.
    const CoreGame before(c.layout, c.rotation, std::vector<Move>(c.moves.begin(), c.moves.end() - 1));
    const CoreGame better = before.After(*remark->better);
    const CoreGame after = before.After(c.moves.back());
    if (remark->kind == Kind::ThrewAwayWin) {
      EXPECT_EQ(remark->winIn, 2);
      EXPECT_TRUE(MoverWins(before.state, better.state) || EveryReplyLoses(better.state, better.settings, 1));
    } else {
      EXPECT_FALSE(OpponentFiveNext(better));
      ASSERT_TRUE(remark->opponentWin);
      EXPECT_TRUE(MoverWins(after.state, after.After(*remark->opponentWin).state));
    }
  }
}

// The learner's remark comes after the learner's move only, and a stopped
// coach says nothing.
TEST(Coach, SaysNothingWhenStoppedOrAfterAMoveTheRulesRefuse) {
  const Crossroads crossroads = FindCrossroads(Layout::FigA, Rotation::NotAllowed);
  const int learner = static_cast<int>(crossroads.moves.size() % 2);
  const std::vector<Move> allows = With(crossroads.moves, {crossroads.allowsFive});
  const std::atomic<bool> stopped{true};
  Coach coach(learner);
  EXPECT_FALSE(coach.Watch(Layout::FigA, Rotation::NotAllowed, allows, stopped));
  const std::atomic<bool> running{false};
  const CoreGame here(Layout::FigA, Rotation::NotAllowed, crossroads.moves);
  const std::vector<Move> legal = LegalMoves(here.state, here.settings);
  std::optional<Move> refused;
  for (int x = 1; !refused && x <= kBaseSide; ++x) {
    for (int y = 1; !refused && y <= kBaseSide; ++y) {
      if (std::find(legal.begin(), legal.end(), Move::Placement(1, x, y)) == legal.end()) refused = Move::Placement(1, x, y);
    }
  }
  ASSERT_TRUE(refused);
  EXPECT_FALSE(coach.Watch(Layout::FigA, Rotation::NotAllowed, With(crossroads.moves, {*refused}), running));
  EXPECT_TRUE(coach.Watch(Layout::FigA, Rotation::NotAllowed, allows, running));
}

}  // namespace
}  // namespace kolmaret::learn
