// SPDX-License-Identifier: MIT
// The course's lessons and steps, written as moves from the start, and their English.
#include "learn/lessons.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "rules/play.h"
#include "state/new_game.h"

namespace kolmaret::learn {

namespace {

constexpr GameSetup kPlain{Layout::FigA, Rotation::NotAllowed, GameSetup::DefaultColours()};
constexpr GameSetup kTurning{Layout::FigA, Rotation::Allowed, GameSetup::DefaultColours()};

// The course is written by hand; a slip in its notation is a fault of the build.
std::vector<Move> Moves(std::string_view record) {
  std::vector<Move> moves;
  while (!record.empty()) {
    const std::size_t end = std::min(record.find(' '), record.size());
    const ParsedMove parsed = ParseMove(record.substr(0, end));
    assert(parsed.move);
    if (parsed.move) moves.push_back(*parsed.move);
    record.remove_prefix(std::min(end + 1, record.size()));
  }
  return moves;
}

LessonStep Step(std::string_view caption, GameSetup setup, std::string_view moves, Goal goal,
                std::string_view replies = {}) {
  return {caption, setup, Moves(moves), goal, Moves(replies), 0};
}

// Each prepared position leaves the learner, red, to move: player 1 after an
// even number of moves.
std::vector<Lesson> MakeCourse() {
  constexpr Goal kPlace{MoveKind::Placement, 0, Aim::Play};
  constexpr Goal kFive{MoveKind::Any, 0, Aim::MakeFive};
  constexpr Goal kStop{MoveKind::Any, 0, Aim::StopFive};
  LessonStep game{"game-coached", kPlain, {}, {MoveKind::Any, 0, Aim::CoachedGame}, {}, 1};
  return {
      {"lesson-place",
       {Step("place-first", kPlain, "", kPlace, "166 161"),
        Step("place-again", kPlain, "343 166", kPlace, "161 111"),
        Step("place-five", kPlain, "111 166 121 255 131 162 141 433", kFive)}},
      {"lesson-surface",
       {Step("surface-base", kPlain, "", {MoveKind::Placement, 1, Aim::Play}),
        // A column from the base board up through every tier: only 511 ends it.
        Step("surface-line", kPlain, "111 166 211 255 311 344 411 161", kFive),
        // Blue hid red's open four under tier 2 (2Um); only tier 2 down brings it back beside 161.
        Step("surface-uncover", kPlain, "121 166 131 255 141 433 151 2Um 161 344", kFive)}},
      {"lesson-shift",
       {Step("shift-arrow", kPlain, "", {MoveKind::Shift, 2, Aim::Play}),
        // Tier 3 now lies one cell right of tier 2's left edge: left is open, right is not.
        Step("shift-one-arrow", kPlain, "3Rm 166", {MoveKind::Shift, 3, Aim::Play})}},
      {"lesson-turn",
       {Step("turn-tier", kTurning, "411 166", {MoveKind::Rotation, 3, Aim::Play}),
        // Blue holds 511; only turning tier 5 left brings red's 521 into column 1.
        Step("turn-five", kTurning, "111 511 211 166 311 165 411 255 521 344", kFive)}},
      {"lesson-reply",
       {Step("reply-shift", kPlain, "111 2Um", {MoveKind::Shift, 0, Aim::Play}),
        Step("reply-turn", kTurning, "111 3Lr", {MoveKind::Rotation, 0, Aim::Play})}},
      {"lesson-five",
       {// Red's pieces on tiers 2 to 5 stand in column 1; tier 2 right lines them up over 121.
        Step("five-by-shift", kPlain, "211 111 311 512 411 166 511 165 121 164", kFive),
        // The same shift carries blue's four into column 6 under 161: both fives at once.
        Step("five-both", kPlain, "211 111 311 512 411 251 511 252 121 253 255 254 166 161", kFive)}},
      {"lesson-defend",
       {Step("defend-four", kPlain, "255 251 111 252 166 253 161 254", kStop),
        // Blue's column-1 pieces are red's of the shift lesson: 2Rm makes blue's five.
        Step("defend-shift", kPlain, "111 211 512 311 166 411 165 511 164 121", kStop)}},
      {"lesson-game", {game}},
  };
}

constexpr std::array<ReferenceText, 25> kCourseTexts{{
    {"lesson-place", "Placing a piece"},
    {"place-first", "Click any empty cell you can see to place your piece. Then the turn passes to your opponent."},
    {"place-again", "Your opponent has placed a piece too. Place another piece on any empty cell."},
    {"place-five",
     "Five of your pieces in a row, across, down or diagonally, win the game. Make a five in a row."},
    {"lesson-surface", "What you see is what counts"},
    {"surface-base",
     "Each tier hides the part of the tier below it. Place a piece on the base board, tier 1, where you can "
     "still see it."},
    {"surface-line", "A line is read on the surface, whatever tier each piece lies on. Make a five in a row."},
    {"surface-uncover",
     "Your opponent shifted tier 2 over your four, so it no longer counts. A piece counts again once the tier "
     "above moves off it. Make a five in a row."},
    {"lesson-shift", "Shifting a tier"},
    {"shift-arrow", "Shift tier 2 one cell with an arrow. The tiers above ride along with it."},
    {"shift-one-arrow",
     "A tier stays within the tier below it, so on each axis only one arrow can move it. Shift tier 3 again."},
    {"lesson-turn", "Turning a tier"},
    {"turn-tier", "With turning on, turn tier 3 a quarter turn. The tiers above turn with it as one piece."},
    {"turn-five", "A turn moves your pieces too. Make a five in a row."},
    {"lesson-reply", "The tier just moved stays put"},
    {"reply-shift", "Your opponent just shifted tier 2, so you cannot shift or turn it in reply. Shift another tier."},
    {"reply-turn", "Your opponent just turned tier 3, so you cannot turn or shift it in reply. Turn another tier."},
    {"lesson-five", "Fives made by moving tiers"},
    {"five-by-shift", "A shift carries every piece on the tiers it moves. Make a five in a row."},
    {"five-both", "When one move makes a five for both players, the player who moved wins. Make a five in a row."},
    {"lesson-defend", "Stopping a four"},
    {"defend-four", "Your opponent has four in a row. Stop it before it becomes five."},
    {"defend-shift",
     "Your opponent can make five by shifting a tier. Stop it; a five you complete for your opponent wins for "
     "your opponent."},
    {"lesson-game", "A first game, coached"},
    {"game-coached",
     "Play a game against the gentlest computer with the coach on. The coach tells you at once when a move throws "
     "away a win or lets your opponent make five."},
}};

}  // namespace

std::span<const Lesson> Course() {
  static const std::vector<Lesson> course = MakeCourse();
  return course;
}

GameState PreparedPosition(const LessonStep& step) {
  GameState state;
  StartGame(state, step.setup);
  for (const Move move : step.moves) {
    [[maybe_unused]] const Outcome outcome = Play(state, step.setup, move);
    assert(outcome == Outcome::Played);
  }
  return state;
}

std::span<const ReferenceText> CourseTexts() { return kCourseTexts; }

}  // namespace kolmaret::learn
