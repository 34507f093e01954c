// SPDX-License-Identifier: MIT
// One attempt at a puzzle, move by move, judged by the engine's proven scores.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/position.h"
#include "learn/puzzle.h"
#include "rules/move.h"

namespace kolmaret::learn {

// The table each judging search starts afresh with (2^16 entries): ample for
// a win of five own moves, and new for every search, so that the same moves
// are always answered the same way.
inline constexpr int kSolvingTableSizeLog2 = 16;

// Why a refused move does not win within the moves left.
struct Refutation {
  // The defender's answer, after which no win within `movesLeft` remains;
  // none when the refused move itself made the defender's five.
  std::optional<kolmaret::Move> reply;
  bool replyWins = false;  // the answer makes the defender's five
  int movesLeft = 0;       // the player's own moves that were left after the answer
};

enum class MoveVerdict {
  Illegal,   // not a move here, or the attempt is over: nothing changed
  Accepted,  // still wins within the moves left; the defender has answered
  Solved,    // the player's five
  Refused,   // no longer wins within the moves left: see the refutation
};

struct MoveAnswer {
  MoveVerdict verdict = MoveVerdict::Illegal;
  std::optional<kolmaret::Move> reply;  // the defender's answer to an accepted move
  Refutation refutation;                // for a refused move
};

// A hint for the position now: first the kind of move and its tier, then the move.
struct Hint {
  enum class Stage { Kind, Move };
  Stage stage = Stage::Kind;
  Action kind = Action::Placement;
  int tier = 0;
  std::optional<kolmaret::Move> move;  // only at Stage::Move
};

// One attempt: the player moves for the side to move, and any move that
// still wins within the own moves left is accepted, not only the stored
// line. The defender answers with the reply that holds out longest. Every
// verdict rests on a proven score of a full-width search deep enough for the
// moves left, on one thread with no time bound, so that it does not depend
// on the machine.
class PuzzleAttempt {
 public:
  enum class Status { Solving, Solved, Refuted };

  // How much opening checks. A collection's puzzles were proven when they
  // joined it (their file's proof), and proving a win in five again takes
  // seconds; every move is judged by its own search all the same, so a false
  // puzzle can only refuse moves, never accept one wrongly. The hint at the
  // start is the puzzle's answer unless opening proved the win itself.
  enum class Check {
    Replay,  // the moves replay to a game under way, and the answer is legal there
    Prove,   // and the side to move wins in exactly N, by a search of 2N - 1 plies
  };

  // The attempt at its start, or why the puzzle cannot be played: a move
  // that is not legal, a game already won, an answer that is no move there,
  // or (when proving) no win in exactly its N.
  struct Opened;
  static Opened Open(const Puzzle& puzzle, Check check = Check::Replay);

  MoveAnswer Play(kolmaret::Move move);
  // Back to the puzzle's position, every move of the attempt undone.
  void Retry();
  // The next stage of the hint for the position now (the move once the kind
  // was given); nothing once the attempt is over, or where no win within
  // the moves left is proven.
  std::optional<Hint> TakeHint();

  Status State() const { return status_; }
  const Puzzle& Source() const { return puzzle_; }
  // The player's own moves left to win in, the one being chosen included.
  int MovesLeft() const { return movesLeft_; }
  int HintsTaken() const { return hintsTaken_; }
  // The moves since the puzzle's position, both sides', a refused move and
  // its refutation included: what the board shows beyond the puzzle.
  const std::vector<kolmaret::Move>& Line() const { return line_; }
  // The whole game from the start to the position now.
  std::vector<kolmaret::Move> GameMoves() const;

 private:
  PuzzleAttempt(const Puzzle& puzzle, const engine::Position& start, engine::Move startWin);
  void Advance(engine::Move move);

  Puzzle puzzle_;
  engine::Position start_;
  engine::Move startWin_;  // the winning move at the start: the proof's, or the puzzle's answer
  engine::Position position_;
  Status status_ = Status::Solving;
  int movesLeft_ = 0;
  std::vector<kolmaret::Move> line_;
  int hintStage_ = 0;  // hints given for the position now
  int hintsTaken_ = 0;
};

struct PuzzleAttempt::Opened {
  std::optional<PuzzleAttempt> attempt;
  std::string error;
};

}  // namespace kolmaret::learn
