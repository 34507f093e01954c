// SPDX-License-Identifier: MIT
// The move list beside the main window, and the words it uses for moves and judgements.
#pragma once

#include <QString>
#include <QTableWidget>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/review.h"
#include "rules/move.h"
#include "state/game_state.h"
#include "state/game_setup.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kolmaret {

class GameModel;
class ReviewGraph;
class ReviewWorker;

// The search time per position a review is given, as the player chose it.
std::int64_t ReviewMovetime();
// A judgement as the move list's cell reads it: a mark and a short word.
QString JudgementText(engine::Judgement judgement);
// What the review says of a judged move at the position before it:
// 「ここで 2Um で3手勝ちでした」 for a missed win.
QString BetterMoveText(const engine::MoveJudgement& judgement);
// Whether a click on the judgement shows a better move: only a move judged
// a mistake of some kind has one worth showing.
bool ShowsBetterMove(const engine::MoveJudgement& judgement);

// A move in words in the installed language, as the move list shows it:
// 「3-6 第1段 に置く」, 「第3段を上へ移動」, 「第2段を左へ回転」, a placement named
// by the surface cell it lands on in the position `before` it.
QString MoveDescription(const GameState& before, Move move);

// The list's table, which says when the keys, not the mouse, moved its
// current cell.
class MoveTable : public QTableWidget {
  Q_OBJECT

 public:
  using QTableWidget::QTableWidget;

 signals:
  void cursorKeyed(int row, int column);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The moves of the game, one row each: number, the mover's colour, the
// notation and the move in words. The row of the position shown is selected,
// moves that can be redone are greyed, and the list follows the model. A
// click on a row, or Enter or Space on the row the arrow keys reached, asks
// to go to the position after that move; Esc closes the list. Once the game
// is reviewed, a column judges each move, a bar shows how far the review has
// got, and a click on a judgement, the arrow keys reaching it, or Enter or
// Space on it, asks to see the better move.
class MoveListWindow : public QWidget {
  Q_OBJECT

 public:
  MoveListWindow(const GameModel& model, ReviewWorker& review, QWidget* parent);

  QTableWidget* Table() const { return table_; }
  static constexpr int kJudgementColumn = 4;
  ReviewGraph* Graph() const { return graph_; }

  // Beside `mainWindow`'s frame, to its right or, with no room there, its left.
  void PlaceBeside(const QWidget* mainWindow);

 signals:
  void chosen(std::size_t played);
  void betterAsked(std::size_t move);  // move counted from 0

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Retranslate();
  void Follow();
  void ShowReview();
  void CreateReviewBar();
  void ChooseMovetime(int index);
  bool OffersBetterMove(int row, int column) const;
  void Choose(int row, int column);
  void ChooseByKey(int row, int column);

  const GameModel& model_;
  ReviewWorker& review_;
  MoveTable* table_ = nullptr;
  ReviewGraph* graph_ = nullptr;
  QWidget* reviewBar_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* movetimeLabel_ = nullptr;
  QComboBox* movetime_ = nullptr;
  std::vector<Move> shown_;  // the moves the rows show, in order
  GameSetup shownSettings_;    // the settings of the game they belong to
};

}  // namespace kolmaret
