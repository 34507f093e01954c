// SPDX-License-Identifier: MIT
// A game's history: moves played onto stored positions, undo and redo moving the place.
#include "game/game.h"

#include "rules/move_record.h"
#include "rules/play.h"
#include "state/new_game.h"

namespace kolmaret {

// Keeps a game's history in two parallel lists: moves_, and positions_, where positions_[n] is the
// state after n moves, with current_ marking the one shown. Play works on a copy of the current
// state and, if the move is accepted, drops everything past current_ before appending. Undo, Redo
// and GoTo only move current_.
Game::Game() {
  GameState design;
  LayOutBoard(design, settings_);
  positions_.push_back(design);
}

void Game::Start(const GameSetup& settings) {
  settings_ = settings;
  GameState start;
  StartGame(start, settings_);
  moves_.clear();
  positions_.assign(1, start);
  current_ = 0;
}

Outcome Game::Play(Move move) {
  GameState next = State();
  const Outcome outcome = kolmaret::Play(next, settings_, move);
  if (outcome != Outcome::Played && outcome != Outcome::Won) return outcome;
  // With current_ = 2 and five moves played, moves_ keeps 2 and positions_ keeps 3, so positions_
  // stays one longer than moves_.
  moves_.erase(moves_.begin() + static_cast<std::ptrdiff_t>(current_), moves_.end());
  positions_.erase(positions_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, positions_.end());
  moves_.push_back(move);
  positions_.push_back(next);
  ++current_;
  return outcome;
}

bool Game::Undo() {
  if (!CanUndo()) return false;
  --current_;
  return true;
}

Outcome Game::Redo() {
  if (!CanRedo()) return Outcome::Ignored;
  ++current_;
  // The outcome comes from the stored state's Winner, without replaying the move.
  return State().Winner != 0 ? Outcome::Won : Outcome::Played;
}

bool Game::GoTo(std::size_t played) {
  if (played > moves_.size()) return false;
  current_ = played;
  return true;
}

std::vector<std::string> Game::MoveRecord() const { return MoveRecordOf(PlayedMoves()); }

}  // namespace kolmaret
