// SPDX-License-Identifier: MIT
// The board's keyboard side: its cursor, the chosen tier, and their marks.
#pragma once

#include <QObject>
#include <QRectF>
#include <QRegion>

#include "rules/move.h"
#include "rules/visibility.h"
#include "state/game_state.h"
#include "ui/design/design_mapping.h"

class QKeyEvent;
class QPainter;
class QWidget;

namespace kolmaret {

// The cursor on the 6 × 6 surface and the tier keys 2 to 5 chose, what each
// key asks of the board, and the cyan marks that show them. The marks show
// only while the board has the focus and the keyboard was used since the
// last click on it, as browsers show focus, so a game played with the mouse
// looks as it always did. The view owns it and hands it its events.
class BoardKeyboard : public QObject {
  Q_OBJECT

 public:
  // `board` is the widget it serves, and `shown` and `mapping` the state
  // the board shows and the mapping it paints through, both kept up to date
  // by the board, which outlives this.
  BoardKeyboard(QWidget& board, const GameState& shown, const DesignMapping& mapping);

  BaseCell Cursor() const { return cursor_; }
  int SelectedTier() const { return selectedTier_; }  // or 0
  bool Shown() const;

  // Handles a key of the board's; false for any other key.
  bool KeyPressed(const QKeyEvent& event);
  // A click on the board hides the marks until a key is used again.
  void Clicked();
  // Focus brought by Tab shows the marks at once; focus given by a click or
  // by the program shows them only once a key is used.
  void FocusArrived(Qt::FocusReason reason);
  // Repaints where the marks were and where they are now.
  void Update();
  // The board was laid out anew: the marks it paints next are where they
  // stand now.
  void Resized();
  // Where the marks were last asked to be drawn and where they stand now.
  QRegion AreaBeforeAndNow() const;
  void Paint(QPainter& painter) const;

 signals:
  void cursorMoved(BaseCell cell);
  // Enter or Space: as a click on the cell in sight under the cursor.
  void cellChosen(TierCell cell);
  void stackAsked(BaseCell cell);
  void moveKeyed(Move move);

 private:
  bool KeyForTier(const QKeyEvent& event);
  void MoveCursor(int columns, int rows);
  QRegion Area() const;
  DesignMapping Map() const;  // the board's mapping at the screen's ratio now
  QRectF CursorCell() const;  // where the cell in sight under the cursor is drawn
  QRectF ChosenFrame() const;

  QWidget& board_;
  const GameState& shown_;
  const DesignMapping& mapping_;
  BaseCell cursor_{1, 1};
  int selectedTier_ = 0;
  bool keyboardUsed_ = false;
  QRegion area_;  // where the marks were last asked to be drawn
};

}  // namespace kolmaret
