// SPDX-License-Identifier: MIT
// What the board and the panel show of the game, drawn from its state.
#pragma once

#include <QObject>
#include <cstddef>

#include "rules/move.h"

namespace kolmaret {

class Announcer;
class BoardView;
class GameController;
class SidePanel;

// Draws the game on the board and the panel from the controller's state
// alone: the position with the last move and the lines of five marked, the
// turn buttons the rule allows, the move number, whose turn it is, the winner,
// and the hint or a review's better move with its line. It asks the
// controller, and says the hint and the better move to the screen reader.
class GameDisplay : public QObject {
  Q_OBJECT

 public:
  // `symbols`: whether the discs carry the players' symbols from the start.
  GameDisplay(GameController& controller, BoardView* board, SidePanel* panel, Announcer* announcer, bool symbols,
              QObject* parent = nullptr);

  // Everything at once, so that a move, an undo, a redo and a new start all
  // draw the same way.
  void Show();
  // 記号を表示 toggled: the board and the turn drawn again.
  void ShowSymbols(bool shown);
  void ShowWinner();
  // The controller's hint, marked and said; or none.
  void ShowHint();
  // Goes to the position before move `move` (counted from 0) and marks there
  // the move the review preferred, as the hint marks its move.
  void ShowBetterMove(std::size_t move);
  // Only words change: the hint's line and the winner's.
  void Retranslate();

 private:
  void DrawBoard();
  void ShowTurn();
  void MarkHintMove(Move move);
  void ShowHintText();
  void ClearHint();
  void ClearBetterMove();
  void Unmark();  // the hint's or the better move's mark, and its line

  GameController& controller_;
  BoardView* board_;
  SidePanel* panel_;
  Announcer* announcer_;
  bool symbols_;
  bool hintShown_ = false;
  bool betterMoveShown_ = false;  // a review's better move, marked as the hint is
};

}  // namespace kolmaret
