// SPDX-License-Identifier: MIT
// Forced wins proved by brute force on the rules core: every move of the
// winner tried, every reply of the loser answered.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/move.h"
#include "state/game_setup.h"
#include "state/game_state.h"

namespace kolmaret::oracle {

// The move from `before` to `after` made the mover's own five.
bool MoverWins(const GameState& before, const GameState& after);

// The side to move wins within `ownMoves` of its own moves, whatever the opponent does.
bool WinsWithin(const GameState& state, const GameSetup& settings, int ownMoves);

// Every reply of the opponent, to move in `state`, leaves the side that just
// moved a win within `ownMoves`.
bool EveryReplyLoses(const GameState& state, const GameSetup& settings, int ownMoves);

// The same search, kept across the questions asked of one game. The move
// that last settled a question of each length, the attack that won or the
// defence that held, is tried first at the next question of that length, as
// a search tries its killer moves: a puzzle's proof asks much the same
// question of each first move, and one defence often holds against most of
// them. Every other move is still tried before an answer is "no", so each
// answer is the plain search's, found sooner.
class BruteForce {
 public:
  explicit BruteForce(const GameSetup& settings) : settings_(settings) {}

  bool WinsWithin(const GameState& state, int ownMoves);
  bool EveryReplyLoses(const GameState& state, int ownMoves);
  // The positions the rules core has made for the answers so far: their cost.
  std::uint64_t Played() const { return played_; }

 private:
  static constexpr int kRemembered = 8;  // lengths of question with a move remembered

  // The legal moves in the rules core's order, but `first` first when it is one.
  std::vector<Move> MovesFrom(const GameState& state, const std::optional<Move>& first) const;
  static std::optional<Move>* Remembered(std::array<std::optional<Move>, kRemembered>& moves, int ownMoves);

  GameSetup settings_;
  std::uint64_t played_ = 0;
  std::array<std::optional<Move>, kRemembered> attacks_{};
  std::array<std::optional<Move>, kRemembered> defences_{};
};

}  // namespace kolmaret::oracle
