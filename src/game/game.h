// SPDX-License-Identifier: MIT
// One game with its history: start, moves, and the place that undo and redo move.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "rules/move.h"
#include "rules/outcome.h"
#include "state/game_state.h"
#include "state/game_setup.h"

namespace kolmaret {

// One game with its history: the settings it started with, its start
// position, every move played and where in that list the game stands. Undo
// and redo only move that place; a new move after an undo drops the moves
// that could have been redone.
class Game {
 public:
  // Before the first start: the board of the design layout, no game on.
  Game();

  void Start(const GameSetup& settings);

  // Plays `move` from the current position; only an accepted move (Played or
  // Won) enters the history.
  Outcome Play(Move move);

  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ < moves_.size(); }
  // Each does nothing, and says so, when it cannot act. Redo tells how the
  // replayed move came out (Played or Won), Undo whether it acted.
  bool Undo();
  Outcome Redo();

  // Goes to the position after `played` moves of the history, as that many
  // undos or redos would.
  bool GoTo(std::size_t played);

  const GameState& State() const { return positions_[current_]; }
  const GameState& StartPosition() const { return positions_.front(); }
  const GameSetup& Settings() const { return settings_; }

  std::span<const Move> Moves() const { return moves_; }  // including those that can be redone
  std::size_t Played() const { return current_; }
  std::span<const Move> PlayedMoves() const { return std::span(moves_).first(current_); }
  // The record of the moves played, as DATA.txt lists them.
  std::vector<std::string> MoveRecord() const;

  friend bool operator==(const Game&, const Game&) = default;

 private:
  GameSetup settings_;
  std::vector<Move> moves_;
  std::vector<GameState> positions_;  // positions_[n]: after n moves; the rules need no replay to undo
  std::size_t current_ = 0;
};

}  // namespace kolmaret
