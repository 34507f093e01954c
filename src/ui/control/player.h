// SPDX-License-Identifier: MIT
// One side's player as the controller asks it for a move: person, computer or network peer.
#pragma once

#include <QObject>

#include "game/game.h"
#include "rules/move.h"

namespace kolmaret {

// One side's player as the controller sees it: asked for a move, it answers
// with `moved`, at once or later, and Cancel withdraws the question: once
// Cancel returns, no answer to it arrives. A person at this screen and the
// computer are two classes of this one, and a peer on the network a third.
// (The name Player is taken by the seat a game file records.)
class PlayerAgent : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Whether the player's moves are made on this screen's board and panel.
  // The controller hands such a player what is clicked there while it is to
  // move; during any other player's turn the board is not the person's.
  virtual bool AtThisScreen() const = 0;
  // Whether the player moves on another machine: asked at once, with no
  // pause and nothing computed here, and waited for quietly.
  virtual bool Elsewhere() const { return false; }
  virtual void Ask(const Game& game) = 0;
  virtual void Cancel() = 0;
  // A move made on this screen: a player at it answers with the move.
  virtual void Offer(Move move) { Q_UNUSED(move); }

 signals:
  void moved(Move move);
};

}  // namespace kolmaret
