// SPDX-License-Identifier: MIT
// Solving a puzzle: every first move judged as the brute force judges it, the
// refutation of a refused move, the defender's longest reply, hints, retrying.
#include "learn/puzzle_solving.h"

#include <gtest/gtest.h>

#include "learn_fixture.h"
#include "oracle/brute_force.h"

namespace kolmaret::learn {
namespace {

using oracle::EveryReplyLoses;
using oracle::MoverWins;
using oracle::WinsWithin;

PuzzleAttempt Opened(const Puzzle& puzzle) {
  PuzzleAttempt::Opened opened = PuzzleAttempt::Open(puzzle);
  EXPECT_TRUE(opened.attempt) << opened.error;
  return std::move(*opened.attempt);
}

Move HintedMove(PuzzleAttempt& attempt) {
  attempt.TakeHint();
  return *attempt.TakeHint()->move;
}

// A refutation holds on the rules core: after the refused move and the
// answer, the defender has made five or the player has no win in what is left.
void ExpectRefutationHolds(const CoreGame& start, Move refused, const Refutation& refutation) {
  const CoreGame afterMove = start.After(refused);
  if (!refutation.reply) {
    EXPECT_NE(afterMove.state.Winner, start.state.CurrentPlayer) << refused.Notation();
    return;
  }
  const CoreGame afterReply = afterMove.After(*refutation.reply);
  const bool defenderWon = MoverWins(afterMove.state, afterReply.state);
  EXPECT_EQ(refutation.replyWins, defenderWon) << refused.Notation();
  if (!defenderWon && refutation.movesLeft > 0) {
    EXPECT_FALSE(WinsWithin(afterReply.state, afterReply.settings, refutation.movesLeft))
        << "after " << refused.Notation() << " and " << refutation.reply->Notation();
  }
}

// Plays every legal move after `ownMoves` (the player's moves of the line
// so far, the defender answering) and checks that a move is accepted
// exactly when the brute force finds that it still wins within the moves
// left, and that a refused move's refutation holds. Returns how many moves
// were accepted.
int JudgeEveryMove(PuzzleAttempt& attempt, const std::vector<Move>& ownMoves) {
  attempt.Retry();
  for (const Move move : ownMoves) attempt.Play(move);
  const CoreGame here(attempt.Source().layout, attempt.Source().rotation, attempt.GameMoves());
  const int left = attempt.MovesLeft();
  int accepted = 0;
  for (const Move move : LegalMoves(here.state, here.settings)) {
    SCOPED_TRACE(move.Notation());
    attempt.Retry();
    for (const Move own : ownMoves) attempt.Play(own);
    const CoreGame next = here.After(move);
    const bool wins = MoverWins(here.state, next.state) || EveryReplyLoses(next.state, next.settings, left - 1);
    const MoveAnswer answer = attempt.Play(move);
    EXPECT_EQ(answer.verdict == MoveVerdict::Accepted || answer.verdict == MoveVerdict::Solved, wins);
    if (answer.verdict == MoveVerdict::Refused) ExpectRefutationHolds(here, move, answer.refutation);
    if (answer.verdict == MoveVerdict::Accepted) {
      EXPECT_EQ(attempt.MovesLeft(), left - 1);
      EXPECT_TRUE(WinsWithin(next.After(*answer.reply).state, here.settings, left - 1));
    }
    accepted += wins ? 1 : 0;
  }
  return accepted;
}

// Every move is judged as the rules core judges it: at the start of the
// wins in two, and at the second move of the wins in three, where other
// moves than the engine's own also win and are accepted.
TEST(PuzzleAttempt, EveryMoveJudgedAsTheRulesCoreJudgesIt) {
  for (const oracle::Tactic& tactic : ForcedWinsIn(2)) {
    SCOPED_TRACE(tactic.name);
    PuzzleAttempt attempt = Opened(PuzzleOf(tactic));
    EXPECT_GE(JudgeEveryMove(attempt, {}), 1);
  }
  int alternatives = 0;
  for (const oracle::Tactic& tactic : ForcedWinsIn(3)) {
    SCOPED_TRACE(tactic.name);
    PuzzleAttempt attempt = Opened(PuzzleOf(tactic));
    const Move first = HintedMove(attempt);
    alternatives += JudgeEveryMove(attempt, {first}) - 1;
  }
  EXPECT_GT(alternatives, 0);
}

class WinInThree : public testing::TestWithParam<oracle::Tactic> {};

// Following the hints, the player wins within three; after each accepted
// move the defender's reply is one that holds out longest: when some reply
// leaves no win in one, the reply played leaves none either. A retry plays
// the same line again.
TEST_P(WinInThree, HintsWinAgainstTheLongestDefence) {
  const Puzzle puzzle = PuzzleOf(GetParam());
  PuzzleAttempt attempt = Opened(puzzle);
  CoreGame game(puzzle);
  std::vector<Move> line;
  for (int own = 1; attempt.State() == PuzzleAttempt::Status::Solving; ++own) {
    ASSERT_LE(own, puzzle.winIn);
    const Move move = HintedMove(attempt);
    const MoveAnswer answer = attempt.Play(move);
    ASSERT_TRUE(answer.verdict == MoveVerdict::Accepted || answer.verdict == MoveVerdict::Solved) << move.Notation();
    game.PlayMove(move);
    if (answer.verdict == MoveVerdict::Solved) break;
    EXPECT_EQ(attempt.MovesLeft(), puzzle.winIn - own);
    bool someReplyHoldsBeyondOne = false;
    for (const Move reply : LegalMoves(game.state, game.settings)) {
      const CoreGame after = game.After(reply);
      someReplyHoldsBeyondOne |= after.state.Winner == 0 && !WinsWithin(after.state, after.settings, 1);
    }
    game.PlayMove(*answer.reply);
    if (someReplyHoldsBeyondOne) {
      EXPECT_FALSE(WinsWithin(game.state, game.settings, 1)) << answer.reply->Notation();
    }
    line.push_back(move);
    line.push_back(*answer.reply);
  }
  EXPECT_EQ(attempt.State(), PuzzleAttempt::Status::Solved);
  EXPECT_NE(game.state.Winner, 0);

  const std::vector<Move> played = attempt.Line();
  attempt.Retry();
  EXPECT_TRUE(attempt.Line().empty());
  for (std::size_t i = 0; i < line.size(); i += 2) EXPECT_EQ(attempt.Play(line[i]).reply, line[i + 1]);
  EXPECT_EQ(attempt.Play(played.back()).verdict, MoveVerdict::Solved);
}

// The first refused move (in the rules core's order) is refuted by an answer
// the brute force confirms; the attempt is then over until retried, and the
// board's line holds the move and its refutation.
TEST_P(WinInThree, ARefusedMoveIsRefutedAndCanBeRetried) {
  const Puzzle puzzle = PuzzleOf(GetParam());
  const CoreGame start(puzzle);
  PuzzleAttempt attempt = Opened(puzzle);
  for (const Move move : LegalMoves(start.state, start.settings)) {
    attempt.Retry();
    const MoveAnswer answer = attempt.Play(move);
    if (answer.verdict != MoveVerdict::Refused) continue;
    SCOPED_TRACE(move.Notation());
    EXPECT_EQ(answer.refutation.movesLeft, 2);
    ExpectRefutationHolds(start, move, answer.refutation);
    EXPECT_EQ(attempt.State(), PuzzleAttempt::Status::Refuted);
    ASSERT_TRUE(answer.refutation.reply);
    EXPECT_EQ(attempt.Line(), (std::vector<Move>{move, *answer.refutation.reply}));
    EXPECT_EQ(attempt.Play(HintedMove(attempt)).verdict, MoveVerdict::Illegal);
    EXPECT_FALSE(attempt.TakeHint());
    attempt.Retry();
    EXPECT_EQ(attempt.State(), PuzzleAttempt::Status::Solving);
    EXPECT_EQ(attempt.MovesLeft(), 3);
    EXPECT_EQ(attempt.GameMoves(), puzzle.moves);
    return;
  }
  ADD_FAILURE() << "no first move refused";
}

INSTANTIATE_TEST_SUITE_P(Tactics, WinInThree, testing::ValuesIn(ForcedWinsIn(3)),
                         [](const auto& info) { return std::string(info.param.name); });

// The hint names the kind of move and its tier first, then the move; the
// move wins on the rules core.
TEST(PuzzleHint, KindAndTierFirstThenTheMove) {
  const Puzzle puzzle = PuzzleOf(ForcedWinsIn(3).front());
  PuzzleAttempt attempt = Opened(puzzle);
  const Hint first = *attempt.TakeHint();
  EXPECT_EQ(first.stage, Hint::Stage::Kind);
  EXPECT_FALSE(first.move);
  const Hint second = *attempt.TakeHint();
  EXPECT_EQ(second.stage, Hint::Stage::Move);
  ASSERT_TRUE(second.move);
  EXPECT_EQ(second.move->Kind(), first.kind);
  EXPECT_EQ(second.move->Tier(), first.tier);
  EXPECT_EQ(attempt.HintsTaken(), 2);
  const CoreGame start(puzzle);
  EXPECT_TRUE(EveryReplyLoses(start.After(*second.move).state, start.settings, 2));
  // A new position starts the hint over.
  attempt.Play(*second.move);
  EXPECT_EQ(attempt.TakeHint()->stage, Hint::Stage::Kind);
}

// A puzzle from outside is played only when its moves replay to a game under
// way and its answer is a move there; proving, only when its side to move
// wins in exactly its N.
TEST(PuzzleAttemptOpen, RefusesAPuzzleThatIsNotWhatItSays) {
  const Puzzle good = PuzzleOf(ForcedWinsIn(3).front());
  const auto with = [&](auto change) {
    Puzzle puzzle = good;
    change(puzzle);
    return puzzle;
  };
  using Check = PuzzleAttempt::Check;
  PuzzleAttempt solved = Opened(good);
  while (solved.State() == PuzzleAttempt::Status::Solving) solved.Play(HintedMove(solved));
  const std::vector<Move> won = solved.GameMoves();
  const struct {
    const char* what;
    Puzzle puzzle;
    Check check;
    const char* error;
  } cases[] = {
      {"too short", with([](Puzzle& p) { p.winIn = 2; }), Check::Prove, "the side to move has no win in exactly 2"},
      {"too long", with([](Puzzle& p) { p.winIn = 4; }), Check::Prove, "the side to move has no win in exactly 4"},
      {"out of range", with([](Puzzle& p) { p.winIn = 6; }), Check::Replay, "the number of moves is out of range"},
      {"none", with([](Puzzle& p) { p.winIn = 0; }), Check::Replay, "the number of moves is out of range"},
      {"an illegal move", with([](Puzzle& p) { p.moves.insert(p.moves.begin() + 1, p.moves.front()); }), Check::Replay,
       "move 2 cannot be played"},
      {"an answer on a taken cell", with([](Puzzle& p) { p.answer = p.moves.back(); }), Check::Replay,
       "the answer is not a move here"},
      {"a game already won", with([&](Puzzle& p) { p.moves = won; }), Check::Replay,
       "the game is already won"},
  };
  for (const auto& c : cases) {
    const PuzzleAttempt::Opened opened = PuzzleAttempt::Open(c.puzzle, c.check);
    EXPECT_FALSE(opened.attempt) << c.what;
    EXPECT_EQ(opened.error.substr(0, std::string_view(c.error).size()), c.error) << c.what;
  }
  EXPECT_TRUE(PuzzleAttempt::Open(good, Check::Prove).attempt);
}

}  // namespace
}  // namespace kolmaret::learn
