// SPDX-License-Identifier: MIT
// The review: its judgements, the proven ones checked by brute force on the rules core.
#include "engine/review.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_fixture.h"
#include "oracle/brute_force.h"
#include "rules/play.h"

namespace kolmaret::engine {
namespace {

using oracle::EveryReplyLoses;
using oracle::WinsWithin;
using Kind = Score::Kind;

// A fixed depth makes every search, and so every judgement, the same on
// every run. Six plies prove a win in three own moves and a loss at the
// opponent's third.
constexpr ReviewOptions kFixedDepth{.movetimeMs = 0, .depth = 6};

// Parses a record into core moves. Each notation must be valid, because the parse result is
// dereferenced without a check.
std::vector<kolmaret::Move> Moves(const std::vector<std::string_view>& record) {
  std::vector<kolmaret::Move> moves;
  for (const std::string_view notation : record) moves.push_back(*ParseMove(notation).move);
  return moves;
}

// Only moves that the engine has an equivalent for can be used here, since both the parse and the
// conversion results are dereferenced.
Move EngineMove(std::string_view notation) { return *FromCoreMove(*ParseMove(notation).move); }

// Reviews the whole record from scratch with a stop flag that is never set, so the run must end
// with Done.
Review Reviewed(Layout layout, Rotation rotation, const std::vector<std::string_view>& record,
                const ReviewOptions& options = kFixedDepth) {
  // With no positions kept, RunReview searches every position of the game.
  Review review{.layout = layout, .rotation = rotation, .moves = Moves(record), .positions = {}};
  const std::atomic<bool> stop{false};
  EXPECT_EQ(RunReview(review, options, stop), ReviewOutcome::Done);
  return review;
}

// The depth is fixed at 6 for every built analysis. side is 0 when the first player is to move and
// 1 for the second.
PositionAnalysis Analysis(Kind kind, int value, std::string_view best = "111", int side = 0) {
  return {.score = {kind, value}, .best = EngineMove(best), .depth = 6, .sideToMove = side};
}

// The position after a move is scored for the other player; a judgement
// turns it round: the opponent's `loss N` is the mover's win with its
// (N + 1)th move counted from before, the opponent's `win N` the mover's
// loss at that Nth move.
struct JudgeCase {
  const char* name;
  Score before;  // for the mover
  Score after;   // for the opponent
  // When true, the played move is 111, the best move of the "before" analysis; otherwise it is
  // 121.
  bool enginesChoice;
  Judgement expected;
  // Each of these stays 0 unless a case sets it: winIn for a thrown win, lossIn for a losing move,
  // drop for two estimates.
  int winIn = 0;
  int lossIn = 0;
  int drop = 0;

  friend void PrintTo(const JudgeCase& c, std::ostream* out) { *out << c.name; }
};

class JudgeScores : public testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeScores, FromTheMoversSide) {
  const JudgeCase& c = GetParam();
  // The mover is the first player, whose best move is 111. The "after" position has the second
  // player to move.
  const PositionAnalysis before = Analysis(c.before.kind, c.before.value, "111");
  const PositionAnalysis after = Analysis(c.after.kind, c.after.value, "162", 1);
  const Move played = EngineMove(c.enginesChoice ? "111" : "121");
  const MoveJudgement judgement = Judge(before, after, played);
  EXPECT_EQ(judgement.kind, c.expected) << JudgementWord(judgement.kind);
  EXPECT_EQ(judgement.winIn, c.winIn);
  EXPECT_EQ(judgement.lossIn, c.lossIn);
  EXPECT_EQ(judgement.drop, c.drop);
  // The played move is carried through into the judgement unchanged.
  EXPECT_EQ(judgement.played, played);
  // The better move is named exactly when the move was not the best.
  EXPECT_EQ(judgement.better, c.expected == Judgement::Best ? Move() : EngineMove("111"));
}

// For estimates, drop is the mover's score before minus its score after seen from its own side.
// For Inaccuracy, 30 before and 60 for the opponent give 30 - (-60) = 90; EqualValue gives 30 - 25
// = 5. A drop of exactly kMistakeDrop is still an inaccuracy, while 230 is a mistake. Win 2 before
// and Loss 2 after means the win now takes three own moves, so the move is Ordinary.
INSTANTIATE_TEST_SUITE_P(
    Review, JudgeScores,
    testing::Values(JudgeCase{"WinKeptInTime", {Kind::Win, 3}, {Kind::Loss, 2}, false, Judgement::Best},
                    JudgeCase{"WinByTheEnginesMove", {Kind::Win, 1}, {Kind::Loss, 0}, true, Judgement::Best},
                    JudgeCase{"WinKeptButSlower", {Kind::Win, 2}, {Kind::Loss, 2}, false, Judgement::Ordinary},
                    JudgeCase{"WinThrownToAnEstimate", {Kind::Win, 2}, {Kind::Estimate, -500}, false,
                              Judgement::MissedWin, 2},
                    JudgeCase{"WinThrownIntoALoss", {Kind::Win, 3}, {Kind::Win, 1}, false, Judgement::MissedWin, 3},
                    JudgeCase{"WalksIntoALoss", {Kind::Estimate, 40}, {Kind::Win, 2}, false, Judgement::LosingMove,
                              0, 2},
                    JudgeCase{"ProvenLossesAreNeverJudgedByTheEngineChoice", {Kind::Estimate, 40}, {Kind::Win, 1}, true,
                              Judgement::LosingMove, 0, 1},
                    JudgeCase{"LostAnywayAsSlowly", {Kind::Loss, 2}, {Kind::Win, 2}, false, Judgement::Best},
                    JudgeCase{"LostAnywaySooner", {Kind::Loss, 3}, {Kind::Win, 1}, false, Judgement::Ordinary},
                    JudgeCase{"FindsAWinTheEngineHadNotSeen", {Kind::Estimate, 10}, {Kind::Loss, 2}, false,
                              Judgement::Best},
                    JudgeCase{"EqualValue", {Kind::Estimate, 30}, {Kind::Estimate, -25}, false, Judgement::Best, 0, 0,
                              5},
                    JudgeCase{"SmallDrop", {Kind::Estimate, 30}, {Kind::Estimate, 20}, false, Judgement::Ordinary, 0,
                              0, 50},
                    JudgeCase{"Inaccuracy", {Kind::Estimate, 30}, {Kind::Estimate, 60}, false, Judgement::Inaccuracy,
                              0, 0, 90},
                    JudgeCase{"InaccuracyAtMost", {Kind::Estimate, 0}, {Kind::Estimate, kMistakeDrop}, false,
                              Judgement::Inaccuracy, 0, 0, kMistakeDrop},
                    JudgeCase{"Mistake", {Kind::Estimate, 30}, {Kind::Estimate, 200}, false, Judgement::Mistake, 0, 0,
                              230},
                    JudgeCase{"EnginesChoiceIsBestWhateverTheNumbers", {Kind::Estimate, 30}, {Kind::Estimate, 200}, true,
                              Judgement::Best, 0, 0, 230}),
    [](const testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

TEST(Review, FirstPlayersSideForTheGraph) {
  // With the first player to move, the score is already from the first player's side and comes
  // back unchanged.
  EXPECT_EQ(Analysis(Kind::Win, 2, "111", 0).ForFirstPlayer(), (Score{Kind::Win, 2}));
  // For the second player to move, the same count is kept and Win and Loss change places.
  EXPECT_EQ(Analysis(Kind::Win, 2, "111", 1).ForFirstPlayer(), (Score{Kind::Loss, 2}));
  EXPECT_EQ(Analysis(Kind::Loss, 0, "111", 1).ForFirstPlayer(), (Score{Kind::Win, 0}));
  // An estimate is negated instead: 35 for the second player is -35 for the first.
  EXPECT_EQ(Analysis(Kind::Estimate, 35, "111", 1).ForFirstPlayer(), (Score{Kind::Estimate, -35}));
}

// Games played by the engine at a weak level with random moves mixed in,
// cut where one move does the damage: the last move of each game.
struct TurningPoint {
  const char* name;
  Layout layout;
  Rotation rotation;
  std::vector<std::string_view> record;
  Judgement expected;
  int provenIn;             // own moves of the missed win; the opponent's moves to the loss
  std::string_view better;  // the engine's choice before the move

  friend void PrintTo(const TurningPoint& t, std::ostream* out) { *out << t.name; }
};

class TurningPoints : public testing::TestWithParam<TurningPoint> {};

TEST_P(TurningPoints, JudgedOnceAndProvedByTheRulesCore) {
  const TurningPoint& t = GetParam();
  // A full review at depth 6, so each proven judgement can reach the counts that the table lists.
  const Review review = Reviewed(t.layout, t.rotation, t.record);
  ASSERT_TRUE(review.Complete());
  // positions[k] holds the position before move k, so this index is the position whose move is the
  // record's last one.
  const std::size_t last = t.record.size() - 1;
  // Every earlier move has a judgement and none of them is a proven error, so the last move is the
  // only turning point in each game.
  for (std::size_t k = 0; k < last; ++k) {
    const Judgement kind = review.positions[k].move.kind;
    EXPECT_NE(kind, Judgement::MissedWin) << "move " << k + 1 << " " << t.record[k];
    EXPECT_NE(kind, Judgement::LosingMove) << "move " << k + 1 << " " << t.record[k];
    EXPECT_NE(kind, Judgement::None) << "move " << k + 1 << " " << t.record[k];
  }
  const MoveJudgement& judged = review.positions[last].move;
  EXPECT_EQ(judged.kind, t.expected) << JudgementWord(judged.kind);
  EXPECT_EQ(ToCoreMove(judged.better).Notation(), t.better);
  // At most one of winIn and lossIn is set, so the sum picks the proven count; for a plain mistake
  // both are 0.
  EXPECT_EQ(judged.lossIn + judged.winIn, t.provenIn);
  // The review holds one more position than the record has moves, and that final position has no
  // move to judge.
  EXPECT_EQ(review.positions.back().move.kind, Judgement::None);  // no move after the last position

  // The same position is rebuilt on the rules core: thrown follows the move that was played,
  // better follows the engine's choice.
  TwinGame game(t.layout, t.rotation);
  game.PlayRecord({t.record.begin(), t.record.end() - 1});
  GameState thrown = game.state;
  Play(thrown, game.settings, *ParseMove(t.record.back()).move);
  GameState better = game.state;
  Play(better, game.settings, ToCoreMove(judged.better));
  // The move that was played must not end the game, so every later check is about a game still in
  // progress.
  ASSERT_EQ(thrown.Winner, 0);
  switch (t.expected) {
    case Judgement::MissedWin:
      EXPECT_EQ(judged.winIn, t.provenIn);
      EXPECT_EQ(review.positions[last].analysis.score, (Score{Kind::Win, t.provenIn}));
      // The mover won in exactly that many moves, the engine's move keeps the
      // win, and after the move played no such win is left.
      EXPECT_TRUE(WinsWithin(game.state, game.settings, t.provenIn));
      // For more than one move, the checks also show the count is exact: no faster win exists, and
      // only the engine's move keeps the win inside the remaining moves.
      if (t.provenIn > 1) {
        EXPECT_FALSE(WinsWithin(game.state, game.settings, t.provenIn - 1));
        EXPECT_TRUE(better.Winner != 0 || EveryReplyLoses(better, game.settings, t.provenIn - 1));
        EXPECT_FALSE(EveryReplyLoses(thrown, game.settings, t.provenIn - 1));
      } else {
        // A win in one means the engine's move wins at once.
        EXPECT_NE(better.Winner, 0);
      }
      break;
    case Judgement::LosingMove:
      EXPECT_EQ(judged.lossIn, t.provenIn);
      // The opponent now wins in that many moves; with the engine's move it did not.
      EXPECT_TRUE(WinsWithin(thrown, game.settings, t.provenIn));
      // After the engine's move, the opponent has no win within the same count, so the loss comes
      // from the move played.
      EXPECT_FALSE(WinsWithin(better, game.settings, t.provenIn));
      break;
    default:
      // A plain mistake: nothing proven either side of it.
      EXPECT_FALSE(review.positions[last].analysis.Proven());
      EXPECT_FALSE(review.positions[last + 1].analysis.Proven());
      // A plain mistake must drop by more than kMistakeDrop. A drop of exactly that much is judged
      // an inaccuracy.
      EXPECT_GT(judged.drop, kMistakeDrop);
      // The opponent has no win in one after the mistake, so the damage is positional only.
      EXPECT_FALSE(WinsWithin(thrown, game.settings, 1));
      break;
  }
}

// The win-in-one game goes on from the win-in-two game after its 38th move. It plays 511, the
// better move named there, and then 421, before the mover throws the win away with 2Lm.
INSTANTIATE_TEST_SUITE_P(
    Review, TurningPoints,
    testing::Values(
        TurningPoint{"ThrowsAwayAWinInOne", Layout::FigB, Rotation::NotAllowed,
                     {"522", "151", "235", "423", "512", "314", "313", "4Um", "324", "334", "112", "4Lm", "2Um", "126",
                      "4Rm", "2Lm", "3Rm", "245", "212", "2Dm", "432", "5Rm", "412", "312", "2Rm", "3Dm", "215", "251",
                      "411", "5Lm", "116", "114", "214", "3Lm", "4Dm", "5Dm", "3Rm", "5Rm", "511", "421", "2Lm"},
                     Judgement::MissedWin, 1, "115"},
        TurningPoint{"ThrowsAwayAWinInTwo", Layout::FigB, Rotation::NotAllowed,
                     {"522", "151", "235", "423", "512", "314", "313", "4Um", "324", "334", "112", "4Lm", "2Um",
                      "126", "4Rm", "2Lm", "3Rm", "245", "212", "2Dm", "432", "5Rm", "412", "312", "2Rm", "3Dm",
                      "215", "251", "411", "5Lm", "116", "114", "214", "3Lm", "4Dm", "5Dm", "3Rm", "5Rm", "141"},
                     Judgement::MissedWin, 2, "511"},
        TurningPoint{"ThrowsAwayAWinInThree", Layout::FigA, Rotation::Allowed,
                     {"432", "221", "254", "411", "343", "5Lr", "511", "4Rr", "432", "3Rm", "211",
                      "5Dm", "131", "3Lr", "231", "5Um", "121", "2Rm", "313", "512", "5Lm", "4Um",
                      "151", "2Um", "311", "212", "2Dm", "161", "5Dm", "3Rr", "111", "2Um", "241"},
                     Judgement::MissedWin, 3, "3Lm"},
        TurningPoint{"WalksIntoAForcedLoss", Layout::FigB, Rotation::NotAllowed,
                     {"511", "321", "4Um", "344", "521", "311", "413", "512", "2Um", "255", "114"},
                     Judgement::LosingMove, 1, "423"},
        TurningPoint{"PlainMistake", Layout::FigB, Rotation::NotAllowed,
                     {"215", "432", "512", "141", "511", "321", "112", "341", "312", "245", "3Dm", "255", "4Um",
                      "2Lm", "431", "311", "521", "252", "4Lm", "253", "342", "254", "3Rm", "164"},
                     Judgement::Mistake, 0, "251"}),
    [](const testing::TestParamInfo<TurningPoint>& info) { return std::string(info.param.name); });

// A depth of two keeps the repeated reviews below quick while still giving every position a best
// move.
constexpr ReviewOptions kShallow{.movetimeMs = 0, .depth = 2};
// The first player places 111, 121 and 131, and the second 162, 163 and 164. That makes six moves
// and seven positions.
const std::vector<std::string_view> kShortGame{"111", "162", "121", "163", "131", "164"};

// Undo, another move and new moves keep the positions the game still goes
// through; only the rest is searched again.
TEST(Review, FollowingTheGameKeepsWhatItShares) {
  struct Case {
    const char* name;
    Layout layout;
    std::vector<std::string_view> record;
    // The number of positions from the start that the new game shares with the original review.
    std::size_t kept;
  };
  // "Another last move" shares the first five moves, which keeps positions 0 to 5, so 6. "Another
  // first move" keeps only the start position. "A move more" keeps all 7 and adds one. Another
  // layout shares nothing.
  const std::vector<Case> cases{
      {"Same game", Layout::FigA, kShortGame, 7},
      {"Undo of two moves", Layout::FigA, {"111", "162", "121", "163"}, 5},
      {"Another last move", Layout::FigA, {"111", "162", "121", "163", "131", "165"}, 6},
      {"Another first move", Layout::FigA, {"121", "162", "111", "163"}, 1},
      {"A move more", Layout::FigA, {"111", "162", "121", "163", "131", "164", "141"}, 7},
      {"Another layout", Layout::FigB, {"511", "321"}, 0},
  };
  const Review original = Reviewed(Layout::FigA, Rotation::NotAllowed, kShortGame, kShallow);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<kolmaret::Move> moves = Moves(c.record);
    // ValidPositions counts the shared positions without changing the review.
    EXPECT_EQ(ValidPositions(original, c.layout, Rotation::NotAllowed, moves), c.kept);
    Review review = original;
    // FollowGame cuts the review to the shared positions.
    FollowGame(review, c.layout, Rotation::NotAllowed, moves);
    ASSERT_EQ(review.positions.size(), c.kept);
    // The last kept position's move is judged again once the next position is known.
    if (c.kept > 0) {
      EXPECT_EQ(review.positions.back().move.kind, Judgement::None);
    }
    // Judgements before the last kept position stay as they were, since both their positions are
    // still in the game.
    for (std::size_t k = 0; k + 1 < c.kept; ++k) EXPECT_EQ(review.positions[k].move.kind, original.positions[k].move.kind);

    std::vector<std::size_t> searched;
    const std::atomic<bool> stop{false};
    // The callback records each index searched. Only positions from kept up to moves.size() may be
    // searched, in order: for "Another first move" that is 1 to 4.
    EXPECT_EQ(RunReview(review, kShallow, stop, [&](std::size_t index, const Review&) { searched.push_back(index); }),
              ReviewOutcome::Done);
    ASSERT_TRUE(review.Complete());
    std::vector<std::size_t> expected;
    for (std::size_t k = c.kept; k <= moves.size(); ++k) expected.push_back(k);
    EXPECT_EQ(searched, expected);
    // The result is the one a review from scratch gives.
    const Review fresh = Reviewed(c.layout, Rotation::NotAllowed, c.record, kShallow);
    for (std::size_t k = 0; k < fresh.positions.size(); ++k) {
      EXPECT_EQ(review.positions[k].analysis.score, fresh.positions[k].analysis.score) << k;
      EXPECT_EQ(review.positions[k].move.kind, fresh.positions[k].move.kind) << k;
    }
  }
}

TEST(Review, StopsAtOnceAndKeepsWhatWasFinished) {
  Review review{.layout = Layout::FigA, .rotation = Rotation::NotAllowed, .moves = Moves(kShortGame), .positions = {}};
  std::atomic<bool> stop{false};
  // Without a bound a search ends only when stopped.
  const ReviewOptions unbounded{.movetimeMs = 0, .depth = 0};
  std::size_t reported = 0;
  // The stop is raised once index 1 is reported, so the run ends after the second position.
  const auto progress = [&](std::size_t index, const Review&) {
    reported = index + 1;
    if (index == 1) stop = true;
  };
  const ReviewOptions firstTwo{.movetimeMs = 0, .depth = 2};
  EXPECT_EQ(RunReview(review, firstTwo, stop, progress), ReviewOutcome::Stopped);
  EXPECT_EQ(reported, 2U);
  ASSERT_EQ(review.positions.size(), 2U);
  // The first move is judged once the second position is known. The second move has no third
  // position to be judged against.
  EXPECT_NE(review.positions[0].move.kind, Judgement::None);  // the first move was judged
  EXPECT_EQ(review.positions[1].move.kind, Judgement::None);

  // With the flag already set, even an unbounded run returns Stopped at once and adds no position.
  stop = true;
  EXPECT_EQ(RunReview(review, unbounded, stop), ReviewOutcome::Stopped);
  EXPECT_EQ(review.positions.size(), 2U);
}

TEST(Review, EmptyWonAndIllegalGames) {
  // An empty record still gives one position, the start, with a best move and no move to judge.
  const Review empty = Reviewed(Layout::FigB, Rotation::Allowed, {}, kShallow);
  ASSERT_EQ(empty.positions.size(), 1U);
  EXPECT_FALSE(empty.positions[0].analysis.best.IsNone());
  EXPECT_EQ(empty.positions[0].move.kind, Judgement::None);

  const Review won = Reviewed(Layout::FigA, Rotation::NotAllowed,
                              {"111", "162", "121", "163", "131", "164", "141", "165", "151"}, kShallow);
  // Nine moves give ten positions, and the last one has the second player to move after the first
  // player's five.
  ASSERT_EQ(won.positions.size(), 10U);
  const PositionAnalysis& end = won.positions.back().analysis;
  EXPECT_EQ(end.score, (Score{Kind::Loss, 0}));
  EXPECT_EQ(end.sideToMove, 1);
  EXPECT_TRUE(end.best.IsNone());
  EXPECT_EQ(end.ForFirstPlayer(), (Score{Kind::Win, 0}));
  // Before 151 the first player wins in one and plays that win, so the move is Best.
  EXPECT_EQ(won.positions[8].analysis.score, (Score{Kind::Win, 1}));
  EXPECT_EQ(won.positions[8].move.kind, Judgement::Best);
  // 165 let the four through.
  EXPECT_EQ(won.positions[7].move.kind, Judgement::LosingMove);
  EXPECT_EQ(won.positions[7].move.lossIn, 1);

  // 111 is placed twice; the second placement is refused, so the run reports IllegalMove and keeps
  // no position.
  Review illegal{.layout = Layout::FigA, .rotation = Rotation::NotAllowed, .moves = Moves({"111", "111"}), .positions = {}};
  const std::atomic<bool> stop{false};
  EXPECT_EQ(RunReview(illegal, kShallow, stop), ReviewOutcome::IllegalMove);
  EXPECT_TRUE(illegal.positions.empty());
}

}  // namespace
}  // namespace kolmaret::engine
