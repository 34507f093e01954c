// SPDX-License-Identifier: MIT
// A lesson step's judge: a move checked against the step's goal on the rules core, and why not.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "learn/lessons.h"
#include "rules/move.h"
#include "state/game_state.h"

namespace kolmaret::learn {

// What the judge has to say about a move, as an id with its parameters; the
// window words it (ExplanationText gives the English).
enum class Why {
  // Accepted.
  Done,            // the goal is met
  FiveByTier,      // met by a five that a shift or a turn made
  BothFives,       // met by a move that made both fives: the mover wins
  // Refused by the rules, as in a game.
  CellHidden,      // {tier}: the cell lies under that tier
  CellTaken,       // a piece is already there
  TierJustMoved,   // {tier}: the opponent just shifted or turned it
  ShiftBlocked,    // {tier} lies against that edge; {move} is the arrow of that axis that can move it
  TurnsOff,        // the setting of this game forbids turns
  NotAMove,        // no control stands for it (tier 1 shifted, a cell off its tier)
  // Legal, but not what the step asks.
  WantPlacement,
  WantShift,
  WantTurn,
  WantTier,        // {tier}: the step asks for that tier
  NotAFive,        // the move makes no five of the mover's on the surface
  GivesFive,       // the move itself completes the opponent's five: the opponent wins
  OpponentWinsNext // {move}: after it the opponent plays that and wins
};

struct Explanation {
  Why why = Why::Done;
  int tier = 0;
  std::optional<Move> move = std::nullopt;
  friend bool operator==(const Explanation&, const Explanation&) = default;
};

enum class Judgement {
  Accepted,  // the step is done
  Wrong,     // a legal move that misses the goal: it is taken back and the step tried again
  Refused,   // the rules refuse it: the window beeps, as in a game
  Ignored    // nothing stands for it: nothing happens
};

struct Verdict {
  Judgement judgement = Judgement::Ignored;
  Explanation explanation;
  // After an accepted or wrong move: the position it led to, the computer's
  // fixed reply played too when one was. Otherwise the step's position.
  GameState after;
  std::optional<Move> reply;
};

// Judges `move` in `position`, the step's prepared position or one reached
// from it. A coached game's step has no single move to judge: every move is
// ignored there.
Verdict Judge(const LessonStep& step, const GameState& position, Move move);

// The English of every explanation, in the order of Why.
std::string_view ExplanationId(Why why);
std::span<const ReferenceText> ExplanationTexts();

}  // namespace kolmaret::learn
