// SPDX-License-Identifier: MIT
// Judging a lesson's move: the rules core plays it, then the step's goal reads the result.
#include "learn/lesson_judge.h"

#include <array>

#include "rules/move_record.h"
#include "rules/play.h"
#include "rules/visibility.h"
#include "rules/winning_lines.h"

namespace kolmaret::learn {

namespace {

// Indexed by Why: its id and the English the window's translator starts from.
constexpr std::array<ReferenceText, 16> kExplanations{{
    {"done", "Well done."},
    {"five-by-tier", "Well done: moving a tier made your five."},
    {"both-fives", "Both fives at once: the player who moved wins, so you win."},
    {"cell-hidden", "That cell lies under tier {tier}: only the cells you can see can be played."},
    {"cell-taken", "A piece is already on that cell."},
    {"tier-just-moved", "Your opponent just moved tier {tier}, so it cannot be shifted or turned in reply."},
    {"shift-blocked",
     "Tier {tier} already lies against that edge of the tier below: on this axis only {move} can move it."},
    {"turns-off", "Turning is off in this game."},
    {"not-a-move", "No control stands for that move."},
    {"want-placement", "This step asks you to place a piece."},
    {"want-shift", "This step asks you to shift a tier with an arrow."},
    {"want-turn", "This step asks you to turn a tier."},
    {"want-tier", "This step asks for tier {tier}."},
    {"not-a-five", "That makes no five on the surface: only the pieces you can see count."},
    {"gives-five", "That completes your opponent's five, and your opponent wins."},
    {"opponent-wins-next", "After that your opponent plays {move} and wins."},
}};

// Only the step's position and the reason are returned: a refused move changes nothing and brings
// no reply.
Verdict Refusal(const GameState& position, Explanation explanation) {
  return {Judgement::Refused, explanation, position, std::nullopt};
}

// Why the rules core refused `move`, asking the same questions in its order.
Explanation WhyRefused(const GameState& position, const GameSetup& settings, Move move) {
  // The rules core refuses without saying why, so each case here rebuilds the reason from the
  // position; it must be called only after Play returned Refused for this move.
  switch (move.Kind()) {
    case Action::Placement: {
      const TierCell cell{move.Tier(), move.X(), move.Y()};
      // A refused placement is either covered or occupied; a hidden cell names the tier whose cell
      // lies visible over the same base cell.
      if (!IsVisible(position, cell)) {
        return {Why::CellHidden, VisibleCell(position, BaseCellOf(position, cell)).tier, std::nullopt};
      }
      return {Why::CellTaken, 0, std::nullopt};
    }
    case Action::Shift: {
      // A shift of a tier that was not just moved is taken to be blocked by nesting, so the
      // explanation offers the opposite arrow on that axis: a refused Right names Left.
      if (OpponentJustMovedTier(position, move.Tier())) return {Why::TierJustMoved, move.Tier(), std::nullopt};
      // The nesting rule leaves exactly one of the two directions on an axis open.
      const auto other = [](ShiftDirection direction) {
        switch (direction) {
          case ShiftDirection::Up: return ShiftDirection::Down;
          case ShiftDirection::Down: return ShiftDirection::Up;
          case ShiftDirection::Left: return ShiftDirection::Right;
          case ShiftDirection::Right: return ShiftDirection::Left;
        }
        // Reached only for a value outside the four directions, which is returned unchanged.
        return direction;
      };
      return {Why::ShiftBlocked, move.Tier(), Move::Shift(move.Tier(), other(move.ShiftDir()))};
    }
    // A refused turn is either forbidden by the setting or, with turning allowed, refused because
    // the opponent just moved that tier.
    case Action::Rotation:
      if (settings.RotationRule != Rotation::Allowed) return {Why::TurnsOff, 0, std::nullopt};
      return {Why::TierJustMoved, move.Tier(), std::nullopt};
    // None falls through to NotAMove, as does any kind the switch does not name.
    case Action::None: break;
  }
  return {Why::NotAMove, 0, std::nullopt};
}

bool HasFive(const GameState& state, const GameSetup& settings, int player) {
  // Reads the fives on the surface, whoever would win, so it can find the opponent's five even
  // when the mover is the winner.
  for (const WinningLine& line : WinningLines(state, settings)) {
    if (line.player == player) return true;
  }
  return false;
}

// The first move by which the player to move in `state` wins, if any.
std::optional<Move> WinningMove(const GameState& state, const GameSetup& settings) {
  // Plays each legal move on a copy and returns the first that wins; in the StopFive check the
  // player to move is the opponent, so this finds the opponent's winning reply.
  for (const Move move : LegalMoves(state, settings)) {
    GameState next = state;
    if (Play(next, settings, move) == Outcome::Won) return move;
  }
  return std::nullopt;
}

// The kind is checked before the tier, so a shift of the wrong tier where a placement was asked
// reports WantPlacement; a goal tier of 0 accepts any tier.
std::optional<Explanation> MissedKindOrTier(const Goal& goal, Move move) {
  switch (goal.kind) {
    case MoveKind::Placement:
      if (move.Kind() != Action::Placement) return Explanation{Why::WantPlacement, 0, std::nullopt};
      break;
    case MoveKind::Shift:
      if (move.Kind() != Action::Shift) return Explanation{Why::WantShift, 0, std::nullopt};
      break;
    case MoveKind::Rotation:
      if (move.Kind() != Action::Rotation) return Explanation{Why::WantTurn, 0, std::nullopt};
      break;
    case MoveKind::Any: break;
  }
  if (goal.tier != 0 && move.Tier() != goal.tier) return Explanation{Why::WantTier, goal.tier, std::nullopt};
  return std::nullopt;
}

// What the goal says of a legal move whose result is `after`: nothing when met.
std::optional<Explanation> MissedAim(const LessonStep& step, int mover, const GameState& after) {
  // A move that completes the opponent's five is reported as GivesFive whatever the step's aim.
  if (after.Winner == Opponent(mover)) return Explanation{Why::GivesFive, 0, std::nullopt};
  switch (step.goal.aim) {
    case Aim::MakeFive:
      if (after.Winner != mover) return Explanation{Why::NotAFive, 0, std::nullopt};
      break;
    case Aim::StopFive:
      if (after.Winner == 0) {
        // Only a game still open is searched; the winning reply goes into the explanation's move,
        // to be named to the learner.
        if (auto win = WinningMove(after, step.setup)) return Explanation{Why::OpponentWinsNext, 0, win};
      }
      break;
    case Aim::Play:
    case Aim::CoachedGame: break;
  }
  return std::nullopt;
}

// A met goal without a win is plain Done; a win that also left the opponent a five is BothFives,
// checked before FiveByTier so a shift making both fives reports BothFives.
Explanation Praise(const LessonStep& step, int mover, Move move, const GameState& after) {
  if (after.Winner != mover) return {Why::Done, 0, std::nullopt};
  if (HasFive(after, step.setup, Opponent(mover))) return {Why::BothFives, 0, std::nullopt};
  if (move.Kind() != Action::Placement) return {Why::FiveByTier, 0, std::nullopt};
  return {Why::Done, 0, std::nullopt};
}

}  // namespace

Verdict Judge(const LessonStep& step, const GameState& position, Move move) {
  // A coached game's moves are judged by the coach, not here.
  if (step.goal.aim == Aim::CoachedGame) return {Judgement::Ignored, {Why::NotAMove, 0, std::nullopt}, position, {}};
  GameState after = position;
  const int mover = position.CurrentPlayer;
  // Play works on a copy, so an ignored or refused move leaves `position` as the verdict's
  // position.
  switch (Play(after, step.setup, move)) {
    case Outcome::Ignored: return {Judgement::Ignored, {Why::NotAMove, 0, std::nullopt}, position, std::nullopt};
    case Outcome::Refused: return Refusal(position, WhyRefused(position, step.setup, move));
    case Outcome::Played:
    case Outcome::Won: break;
  }
  // Handing the opponent the game outweighs any other fault of the move.
  std::optional<Explanation> missed;
  // Skipping the kind and tier check when the opponent won lets GivesFive, from MissedAim, come
  // before WantTier and the like.
  if (after.Winner != Opponent(mover)) missed = MissedKindOrTier(step.goal, move);
  if (!missed) missed = MissedAim(step, mover, after);
  if (missed) return {Judgement::Wrong, *missed, after, std::nullopt};

  Verdict verdict{Judgement::Accepted, Praise(step, mover, move, after), after, std::nullopt};
  // A won game gets no computer reply.
  if (after.Winner != 0) return verdict;
  // The step's replies are tried in order and the first the rules accept is played, so a later one
  // stands in when the learner took the first one's cell; if none is accepted, the verdict stays
  // at the learner's move with no reply.
  for (const Move reply : step.replies) {
    GameState replied = after;
    const Outcome outcome = Play(replied, step.setup, reply);
    if (outcome == Outcome::Played || outcome == Outcome::Won) {
      verdict.after = replied;
      verdict.reply = reply;
      break;
    }
  }
  return verdict;
}

// Indexes the table by the enum's value, so kExplanations must list its 16 entries in the order of
// Why.
std::string_view ExplanationId(Why why) { return kExplanations[static_cast<std::size_t>(why)].id; }

std::span<const ReferenceText> ExplanationTexts() { return kExplanations; }

}  // namespace kolmaret::learn
