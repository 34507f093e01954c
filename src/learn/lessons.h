// SPDX-License-Identifier: MIT
// The course as data: its lessons, each step's prepared position, goal and fixed replies.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "rules/move.h"
#include "state/game_setup.h"
#include "state/game_state.h"

namespace kolmaret::learn {

// Which moves a step asks for, before its aim is judged.
enum class MoveKind { Any, Placement, Shift, Rotation };

// What the asked move must achieve, judged on the rules core after it is played.
enum class Aim {
  Play,        // any legal move of the kind and tier asked, that hands the opponent no five
  MakeFive,    // the mover wins by it: a five of the mover's own, alone or with the opponent's
  StopFive,    // afterwards the opponent has no move that makes the opponent's five
  CoachedGame  // a whole game against the computer with the coach on; the window plays it
};

struct Goal {
  MoveKind kind = MoveKind::Any;
  int tier = 0;  // 0: any tier
  Aim aim = Aim::Play;
};

// One thing to do on a prepared board. `caption` is a stable id that the
// window turns into the player's language (StepText gives its English).
struct LessonStep {
  std::string_view caption;
  GameSetup setup;
  std::vector<Move> moves;  // from the start of a game of `setup`: the prepared position
  Goal goal;
  // The computer's answer to an accepted move: the first of these that is
  // legal then. Empty when the step needs none, and never played after a win.
  std::vector<Move> replies;
  int computerLevel = 0;  // the coached game's opponent; 0 for every other step
};

struct Lesson {
  std::string_view title;  // a stable id, as a step's caption
  std::vector<LessonStep> steps;
};

// The whole course, lessons 1 to 8 in order; built once.
std::span<const Lesson> Course();

// The position a step starts from: its moves played from the start.
GameState PreparedPosition(const LessonStep& step);

// An id of the course and the English the window's translator starts from.
// `{tier}` and `{move}` stand for parameters the window fills in.
struct ReferenceText {
  std::string_view id;
  std::string_view english;
};

// Every lesson title and step caption with its English, in course order.
std::span<const ReferenceText> CourseTexts();

}  // namespace kolmaret::learn
