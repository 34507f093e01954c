// SPDX-License-Identifier: MIT
// What a screen reader hears of the game as it changes.
#pragma once

#include <QObject>
#include <cstddef>

#include "rules/move.h"
#include "rules/outcome.h"
#include "state/game_state.h"

namespace kolmaret {

class Announcer;
class BoardView;
class GameController;

// Says every change of the game through the announcer, as a sighted player
// sees it: each move, whoever made it, with the win it makes or the reason it
// was refused; and the steps back, forward and to a move of the list, which
// it takes on the controller. The I key's reading of the stack goes the same
// way. Nothing on the screen changes for it.
class GameNarrator : public QObject {
  Q_OBJECT

 public:
  GameNarrator(GameController& controller, BoardView* board, Announcer* announcer, QObject* parent = nullptr);

  void Undo();
  void Redo();
  // To the position after `played` moves, said by the move that led there.
  void GoTo(std::size_t played);

 private:
  void SayMove(Move move, Outcome outcome, const GameState& before);

  GameController& controller_;
  Announcer* announcer_;
};

}  // namespace kolmaret
