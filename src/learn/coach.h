// SPDX-License-Identifier: MIT
// The coach of a game against the computer: what the learner's last move threw away.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include "rules/move.h"
#include "state/game_setup.h"

namespace kolmaret::learn {

// Plies the coach searches the position before a move: every win of up to
// three own moves and every five the opponent could make next are proven.
inline constexpr int kCoachDepth = 5;

// One remark, as data the window puts into words, with taking the move back
// offered: "that threw away the win with 2Um in 2" or "after that, blue
// plays 245 and makes five; 3Rm stopped it".
struct CoachRemark {
  enum class Kind {
    ThrewAwayWin,  // a proven win before the move, none after
    AllowsFive,    // the opponent makes five with the next move, or the move made it
  };
  Kind kind = Kind::ThrewAwayWin;
  Move played = Move::Placement(1, 1, 1);
  // The engine's move before: it won (in `winIn` own moves), or it let no five through.
  std::optional<Move> better;
  int winIn = 0;
  // The opponent's winning reply, when one is proven: the five itself after a
  // move that allows it; none when the move made the opponent's five at once.
  std::optional<Move> opponentWin;
};

// Watches the learner's moves in one game. It says only what the engine has
// proven (the review's judgements on proven scores) and each thing once: a
// move taken back and made again is not remarked on a second time.
class Coach {
 public:
  // `learner` is the seat coached: 0 for the first player, 1 for the second.
  explicit Coach(int learner, int depth = kCoachDepth) : learner_(learner), depth_(depth) {}

  // Called after each move of the game, whoever made it: the remark on the
  // last move of `moves`, if it was the learner's and deserves one. Nothing
  // for moves the rules refuse. Two searches of `depth` plies on the calling
  // thread, which `stop` ends (then nothing is said).
  std::optional<CoachRemark> Watch(Layout layout, Rotation rotation, std::span<const Move> moves,
                                   const std::atomic<bool>& stop);

 private:
  int learner_;
  int depth_;
  std::set<std::pair<std::uint64_t, std::uint8_t>> said_;  // the position's key and the engine's code of the move
};

}  // namespace kolmaret::learn
