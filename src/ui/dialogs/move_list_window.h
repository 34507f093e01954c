// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <vector>

#include "rules/move.h"
#include "state/game_state.h"
#include "state/settings.h"

class QTableWidget;

namespace kolmaret {

class GameModel;

// A move in words in the installed language, as the move list shows it:
// 「3-6 第1段 に置く」, 「第3段を上へ移動」, 「第2段を左へ回転」, a placement named
// by the surface cell it lands on in the position `before` it.
QString MoveDescription(const GameState& before, Move move);

// The moves of the game, one row each: number, the mover's colour, the
// notation and the move in words. The row of the position shown is selected,
// moves that can be redone are greyed, and the list follows the model. A
// click on a row, or Enter or Space on the row the arrow keys reached, asks
// to go to the position after that move; Esc closes the list.
class MoveListWindow : public QWidget {
  Q_OBJECT

 public:
  MoveListWindow(const GameModel& model, QWidget* parent);

  QTableWidget* Table() const { return table_; }

  // Beside `mainWindow`'s frame, to its right or, with no room there, its left.
  void PlaceBeside(const QWidget* mainWindow);

 signals:
  void chosen(std::size_t played);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Retranslate();
  void Follow();

  const GameModel& model_;
  QTableWidget* table_ = nullptr;
  std::vector<Move> shown_;  // the moves the rows show, in order
  GameSetup shownSettings_;    // the settings of the game they belong to
};

}  // namespace kolmaret
