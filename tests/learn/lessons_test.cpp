// SPDX-License-Identifier: MIT
// The course: every step's verdicts against the goal restated on the rules core, wrong moves' reasons, whole lessons.
#include "learn/lessons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "learn/lesson_judge.h"
#include "learn/lesson_progress.h"
#include "rules/play.h"
#include "rules/winning_lines.h"
#include "state/new_game.h"

namespace kolmaret {
// PrintTo sits in Move's own namespace so googletest finds it by argument-dependent lookup and
// shows a failing Move in notation, for example in the comparison of verdict.reply.
inline void PrintTo(Move move, std::ostream* os) { *os << move.Notation(); }
}  // namespace kolmaret

namespace kolmaret::learn {
namespace {

// Searches every lesson for the caption; an unknown caption records a failure and falls back to
// the course's very first step, so callers always get a reference.
const LessonStep& FindStep(std::string_view caption) {
  for (const Lesson& lesson : Course()) {
    for (const LessonStep& step : lesson.steps) {
      if (step.caption == caption) return step;
    }
  }
  ADD_FAILURE() << "no step " << caption;
  return Course().front().steps.front();
}

// Text that does not parse fails the test but still yields a placement on tier 1, so a bad entry
// in a table cannot stop the other checks.
Move M(std::string_view notation) {
  const ParsedMove parsed = ParseMove(notation);
  EXPECT_TRUE(parsed.move) << notation;
  return parsed.move.value_or(Move::Placement(1, 1, 1));
}

// Every step except the coached game, which the judge does not mark (the verdict table expects
// Judgement::Ignored with Why::NotAMove); these are the steps that EveryStep checks move by move.
std::vector<const LessonStep*> JudgedSteps() {
  std::vector<const LessonStep*> steps;
  for (const Lesson& lesson : Course()) {
    for (const LessonStep& step : lesson.steps) {
      if (step.goal.aim != Aim::CoachedGame) steps.push_back(&step);
    }
  }
  return steps;
}

// Every move a control could stand for: each cell of each tier, each arrow, each turn.
std::vector<Move> EveryMove() {
  // Builds the full set of controls, illegal ones included, so the test can also check refusals:
  // each tier has cells up to its own TierSide, while shifts and turns start at kFirstMovableTier.
  std::vector<Move> moves;
  for (int tier = 1; tier <= kTierCount; ++tier) {
    for (int y = 1; y <= TierSide(tier); ++y) {
      for (int x = 1; x <= TierSide(tier); ++x) moves.push_back(Move::Placement(tier, x, y));
    }
  }
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    for (auto direction : {ShiftDirection::Up, ShiftDirection::Left, ShiftDirection::Right, ShiftDirection::Down}) {
      moves.push_back(Move::Shift(tier, direction));
    }
    for (auto direction : {RotateDirection::Left, RotateDirection::Right}) moves.push_back(Move::Rotation(tier, direction));
  }
  return moves;
}

// Whether `player` shows a five on the surface, read from the lines alone.
bool ShowsFive(const GameState& state, const GameSetup& setup, int player) {
  // A player shows a five when any winning line on the board is credited to that player.
  const std::vector<WinningLine> lines = WinningLines(state, setup);
  return std::any_of(lines.begin(), lines.end(), [&](const WinningLine& line) { return line.player == player; });
}

// The step's goal said again without the judge: which legal moves meet it.
bool MeetsGoal(const LessonStep& step, const GameState& position, Move move) {
  // Plays the move on a copy and then filters in this order: a five given to the opponent, then
  // kind and tier, then the aim. The result of Play is ignored because the caller passes only
  // legal moves.
  const int mover = position.CurrentPlayer;
  const int opponent = Opponent(mover);
  GameState after = position;
  Play(after, step.setup, move);
  const bool mine = ShowsFive(after, step.setup, mover);
  // Only a five shown by the opponent alone fails here; when both fives show, the mover's own five
  // counts, which is how "five-both" accepts 2Rm with Why::BothFives.
  if (ShowsFive(after, step.setup, opponent) && !mine) return false;
  const Goal& goal = step.goal;
  const bool kindFits = goal.kind == MoveKind::Any ||
                        (goal.kind == MoveKind::Placement && move.Kind() == Action::Placement) ||
                        (goal.kind == MoveKind::Shift && move.Kind() == Action::Shift) ||
                        (goal.kind == MoveKind::Rotation && move.Kind() == Action::Rotation);
  // A goal tier of 0 allows a move on any tier.
  if (!kindFits || (goal.tier != 0 && move.Tier() != goal.tier)) return false;
  switch (goal.aim) {
    case Aim::MakeFive: return mine;
    // Stopping the five means no legal reply of the opponent, looked at one move deep, shows the
    // opponent's five; making one's own five meets the goal at once.
    case Aim::StopFive:
      if (mine) return true;
      // The opponent, moving next, wins by any reply that shows the opponent's five.
      for (const Move reply : LegalMoves(after, step.setup)) {
        GameState replied = after;
        Play(replied, step.setup, reply);
        if (ShowsFive(replied, step.setup, opponent)) return false;
      }
      return true;
    // These aims accept any move that passed the kind and tier filters.
    case Aim::Play:
    case Aim::CoachedGame: return true;
  }
  // Reached only for a value outside the listed aims.
  return false;
}

// Replays each step's moves from its setup; every move must end as Played, never Won, leaving a
// game in progress with red (player 1) to move that equals PreparedPosition. The course's last
// step is the coached game against level 1.
TEST(Course, EveryPreparedPositionIsALegalGameForRedToMove) {
  for (const Lesson& lesson : Course()) {
    ASSERT_FALSE(lesson.steps.empty()) << lesson.title;
    for (const LessonStep& step : lesson.steps) {
      SCOPED_TRACE(std::string(step.caption));
      GameState state;
      StartGame(state, step.setup);
      for (const Move move : step.moves) ASSERT_EQ(Play(state, step.setup, move), Outcome::Played) << move.Notation();
      EXPECT_TRUE(InProgress(state));
      EXPECT_EQ(state.CurrentPlayer, 1);
      EXPECT_EQ(state, PreparedPosition(step));
    }
  }
  EXPECT_EQ(Course().size(), 8u);
  const LessonStep& game = Course().back().steps.back();
  EXPECT_EQ(game.goal.aim, Aim::CoachedGame);
  EXPECT_EQ(game.computerLevel, 1);
}

// The course's text ids must be unique, each with English, and must be exactly the set of lesson
// titles and step captions, with none missing and none extra. Explanation ids must be unique and
// must differ from every course id.
TEST(Course, EveryIdIsUniqueAndHasItsEnglish) {
  std::set<std::string_view> ids;
  for (const ReferenceText& text : CourseTexts()) {
    EXPECT_TRUE(ids.insert(text.id).second) << text.id;
    EXPECT_FALSE(text.english.empty()) << text.id;
  }
  std::set<std::string_view> used;
  for (const Lesson& lesson : Course()) {
    used.insert(lesson.title);
    for (const LessonStep& step : lesson.steps) used.insert(step.caption);
  }
  EXPECT_EQ(used, ids);
  std::set<std::string_view> reasons;
  for (const ReferenceText& text : ExplanationTexts()) {
    EXPECT_TRUE(reasons.insert(text.id).second) << text.id;
    EXPECT_FALSE(ids.contains(text.id)) << text.id;
  }
  // Pins two ids so that changes to ExplanationId's mapping from Why to text id are caught.
  EXPECT_EQ(ExplanationId(Why::OpponentWinsNext), "opponent-wins-next");
  EXPECT_EQ(ExplanationId(Why::Done), "done");
}

class EveryStep : public ::testing::TestWithParam<const LessonStep*> {};

// Every legal move is accepted exactly when it meets the goal restated above;
// every other move a control stands for is refused and leaves the board alone.
TEST_P(EveryStep, AcceptsEveryMoveThatMeetsItsGoalAndNoOther) {
  // Each move is checked one of three ways: an illegal move must be refused and leave the position
  // unchanged, and a legal one must be accepted or judged wrong exactly as MeetsGoal says.
  const LessonStep& step = *GetParam();
  const GameState position = PreparedPosition(step);
  const std::vector<Move> legal = LegalMoves(position, step.setup);
  int accepted = 0;
  for (const Move move : EveryMove()) {
    SCOPED_TRACE(move.Notation());
    const Verdict verdict = Judge(step, position, move);
    if (std::find(legal.begin(), legal.end(), move) == legal.end()) {
      EXPECT_EQ(verdict.judgement, Judgement::Refused);
      EXPECT_EQ(verdict.after, position);
      continue;
    }
    GameState played = position;
    Play(played, step.setup, move);
    if (MeetsGoal(step, position, move)) {
      ++accepted;
      ASSERT_EQ(verdict.judgement, Judgement::Accepted);
      // A move that wins, or a step with no replies, leaves the board as the move left it with no
      // reply; otherwise the judge plays the fixed reply, so the turn comes back to the learner
      // with the game still going.
      if (played.Winner != 0 || step.replies.empty()) {
        EXPECT_EQ(verdict.after, played);
        EXPECT_FALSE(verdict.reply);
      } else {
        // The fixed reply is found after every accepted move, and hands the turn back.
        ASSERT_TRUE(verdict.reply);
        EXPECT_TRUE(InProgress(verdict.after));
        EXPECT_EQ(verdict.after.CurrentPlayer, position.CurrentPlayer);
      }
    } else {
      EXPECT_EQ(verdict.judgement, Judgement::Wrong);
      EXPECT_EQ(verdict.after, played);
      // This relies on the order of Why: any reason for a wrong move is ordered no earlier than
      // WantPlacement.
      EXPECT_GE(verdict.explanation.why, Why::WantPlacement);
    }
  }
  // A step must accept at least one legal move and must also reject at least one.
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, static_cast<int>(legal.size())) << "a step that accepts everything teaches nothing";
}

// Test names come from captions with '-' turned into '_', since googletest allows only letters,
// digits and underscores in names.
INSTANTIATE_TEST_SUITE_P(Course, EveryStep, ::testing::ValuesIn(JudgedSteps()),
                         [](const ::testing::TestParamInfo<const LessonStep*>& info) {
                           std::string name(info.param->caption);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// One expected verdict; an empty reply means the judge must give no reply.
struct VerdictCase {
  std::string_view step;
  std::string_view move;
  Judgement judgement;
  Explanation explanation;
  std::string_view reply = {};
};

// Lets googletest print a failing case as its step and move, since this suite has no name
// generator.
std::ostream& operator<<(std::ostream& os, const VerdictCase& c) { return os << c.step << ' ' << c.move; }

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, SayWhatTheMoveCameTo) {
  const VerdictCase& c = GetParam();
  const LessonStep& step = FindStep(c.step);
  // Each field of the explanation is compared on its own, so a failure shows which one differs.
  const Verdict verdict = Judge(step, PreparedPosition(step), M(c.move));
  EXPECT_EQ(verdict.judgement, c.judgement);
  EXPECT_EQ(verdict.explanation.why, c.explanation.why) << ExplanationId(verdict.explanation.why);
  EXPECT_EQ(verdict.explanation.tier, c.explanation.tier);
  EXPECT_EQ(verdict.explanation.move, c.explanation.move);
  if (c.reply.empty()) {
    EXPECT_FALSE(verdict.reply);
  } else {
    EXPECT_EQ(verdict.reply, M(c.reply));
  }
}

constexpr auto kAccepted = Judgement::Accepted;
constexpr auto kWrong = Judgement::Wrong;
constexpr auto kRefused = Judgement::Refused;

// Each explanation is {why, tier, move}. For ShiftBlocked the move is the arrow that does work:
// "shift-arrow" refuses 2Lm naming Shift(2, Right), and accepts 2Rm.
const VerdictCase kVerdicts[] = {
    // The turn passes: the computer's fixed reply, or the next when that cell is taken.
    {"place-first", "111", kAccepted, {Why::Done}, "166"},
    {"place-first", "166", kAccepted, {Why::Done}, "161"},
    {"place-first", "116", kRefused, {Why::CellHidden, 5}},
    {"place-first", "2Um", kWrong, {Why::WantPlacement}},
    {"place-again", "166", kRefused, {Why::CellTaken}},
    {"place-again", "161", kAccepted, {Why::Done}, "111"},
    {"place-again", "322", kRefused, {Why::CellHidden, 4}},  // an interior cell, always covered
    {"place-five", "151", kAccepted, {Why::Done}},
    {"place-five", "161", kWrong, {Why::NotAFive}},
    {"surface-base", "112", kRefused, {Why::CellHidden, 2}},
    {"surface-base", "211", kWrong, {Why::WantTier, 1}},
    {"surface-base", "161", kAccepted, {Why::Done}},
    {"surface-line", "511", kAccepted, {Why::Done}},
    {"surface-line", "512", kWrong, {Why::NotAFive}},
    {"surface-line", "115", kRefused, {Why::CellHidden, 5}},
    {"surface-uncover", "2Dm", kAccepted, {Why::FiveByTier}},
    {"surface-uncover", "2Rm", kWrong, {Why::NotAFive}},
    {"surface-uncover", "151", kRefused, {Why::CellHidden, 2}},
    {"surface-uncover", "2Um", kRefused, {Why::ShiftBlocked, 2, Move::Shift(2, ShiftDirection::Down)}},
    // Of left and right, and of up and down, only one arrow moves a tier.
    {"shift-arrow", "2Lm", kRefused, {Why::ShiftBlocked, 2, Move::Shift(2, ShiftDirection::Right)}},
    {"shift-arrow", "2Dm", kRefused, {Why::ShiftBlocked, 2, Move::Shift(2, ShiftDirection::Up)}},
    {"shift-arrow", "3Um", kWrong, {Why::WantTier, 2}},
    {"shift-arrow", "2Rm", kAccepted, {Why::Done}},
    {"shift-one-arrow", "3Rm", kRefused, {Why::ShiftBlocked, 3, Move::Shift(3, ShiftDirection::Left)}},
    {"shift-one-arrow", "3Lm", kAccepted, {Why::Done}},
    {"shift-one-arrow", "3Lr", kRefused, {Why::TurnsOff}},
    {"turn-tier", "3Rr", kAccepted, {Why::Done}},
    {"turn-tier", "2Lr", kWrong, {Why::WantTier, 3}},
    {"turn-tier", "3Um", kWrong, {Why::WantTurn}},
    {"turn-five", "5Lr", kAccepted, {Why::FiveByTier}},
    {"turn-five", "5Rr", kWrong, {Why::NotAFive}},
    // The in-reply rule, by shift and by turn.
    {"reply-shift", "2Dm", kRefused, {Why::TierJustMoved, 2}},
    {"reply-shift", "3Um", kAccepted, {Why::Done}},
    {"reply-shift", "211", kWrong, {Why::WantShift}},
    {"reply-turn", "3Rr", kRefused, {Why::TierJustMoved, 3}},
    {"reply-turn", "3Um", kRefused, {Why::TierJustMoved, 3}},
    {"reply-turn", "4Lr", kAccepted, {Why::Done}},
    {"five-by-shift", "2Rm", kAccepted, {Why::FiveByTier}},
    {"five-by-shift", "131", kWrong, {Why::NotAFive}},
    {"five-both", "2Rm", kAccepted, {Why::BothFives}},
    {"five-both", "151", kWrong, {Why::NotAFive}},
    // A block, or a shift that covers the four or carries it to red's pieces.
    {"defend-four", "151", kAccepted, {Why::Done}},
    {"defend-four", "3Rm", kAccepted, {Why::Done}},
    {"defend-four", "131", kWrong, {Why::OpponentWinsNext, 0, Move::Placement(1, 5, 1)}},
    {"defend-four", "4Um", kWrong, {Why::OpponentWinsNext, 0, Move::Placement(1, 5, 1)}},
    // Completing the opponent's five is worse than any other fault of the move.
    {"defend-shift", "2Rm", kWrong, {Why::GivesFive}},
    {"defend-shift", "2Um", kAccepted, {Why::Done}},
    {"defend-shift", "131", kWrong, {Why::OpponentWinsNext, 0, Move::Shift(2, ShiftDirection::Right)}},
    {"game-coached", "111", Judgement::Ignored, {Why::NotAMove}},
};

// With no name generator, googletest numbers these instances.
INSTANTIATE_TEST_SUITE_P(Course, Verdicts, ::testing::ValuesIn(kVerdicts));

// No step of the course asks for one kind of move where another kind gives
// the opponent five, so a step is made for it: the gift is named first.
TEST(Judge, NamesTheGiftOfFiveBeforeTheKindOfMoveAsked) {
  // Works on a copy, so the course stays unchanged. Under a placement goal with Aim::Play, 2Rm
  // gives a five and is reported as GivesFive rather than WantPlacement; 2Um is a shift that gives
  // nothing and gets WantPlacement; 131 is accepted, though the step's own goal judges it wrong
  // with OpponentWinsNext.
  LessonStep step = FindStep("defend-shift");
  step.goal = {MoveKind::Placement, 0, Aim::Play};
  const GameState position = PreparedPosition(step);
  EXPECT_EQ(Judge(step, position, M("2Rm")).explanation.why, Why::GivesFive);
  EXPECT_EQ(Judge(step, position, M("2Um")).explanation.why, Why::WantPlacement);
  EXPECT_EQ(Judge(step, position, M("131")).judgement, Judgement::Accepted);
}

// A lesson played through by one learner's moves, a move per step, with a
// wrong try on the way: the progress follows and the lesson ends done.
struct LessonScript {
  // Matched against Lesson::title, not against step captions.
  std::string_view title;
  std::vector<std::string_view> tries;  // the moves tried, wrong ones included, in order
};

class WholeLessons : public ::testing::TestWithParam<LessonScript> {};

// Each try is judged on the lesson's first open step; only an accepted try marks that step done
// and moves FirstOpenStep on, while wrong or refused tries stay on the same step.
TEST_P(WholeLessons, AreDoneByTheirMoves) {
  const LessonScript& script = GetParam();
  const auto lesson = std::find_if(Course().begin(), Course().end(),
                                   [&](const Lesson& l) { return l.title == script.title; });
  ASSERT_NE(lesson, Course().end());
  CourseProgress progress;
  auto tries = script.tries.begin();
  for (std::size_t at = progress.FirstOpenStep(*lesson); at < lesson->steps.size(); at = progress.FirstOpenStep(*lesson)) {
    // The script must not run out before every step is done.
    ASSERT_NE(tries, script.tries.end()) << "the script ends before step " << at;
    const LessonStep& step = lesson->steps[at];
    if (Judge(step, PreparedPosition(step), M(*tries++)).judgement == Judgement::Accepted) {
      progress.MarkDone(step.caption);
    }
  }
  // Every try must be used up, so a script with extra moves fails.
  EXPECT_EQ(tries, script.tries.end());
  EXPECT_TRUE(progress.LessonDone(*lesson));
  // Only the scripted lesson is done: finishing one lesson's steps completes no other lesson.
  for (const Lesson& other : Course()) EXPECT_EQ(progress.LessonDone(other), &other == &*lesson) << other.title;
}

// Each script mixes in at least one try expected not to pass, as the verdict table shows for moves
// such as 2Lm on "shift-arrow".
INSTANTIATE_TEST_SUITE_P(Course, WholeLessons,
                         ::testing::Values(LessonScript{"lesson-place", {"2Um", "131", "166", "161", "161", "151"}},
                                           LessonScript{"lesson-surface", {"112", "121", "512", "511", "2Dm"}},
                                           LessonScript{"lesson-shift", {"2Lm", "2Um", "3Rm", "3Um"}},
                                           LessonScript{"lesson-turn", {"3Lr", "5Lr"}},
                                           LessonScript{"lesson-reply", {"2Um", "5Rm", "3Lr", "2Rr"}},
                                           LessonScript{"lesson-five", {"2Rm", "111", "2Rm"}},
                                           LessonScript{"lesson-defend", {"151", "2Rm", "5Um"}}),
                         [](const ::testing::TestParamInfo<LessonScript>& info) {
                           std::string name(info.param.title);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace kolmaret::learn
