// SPDX-License-Identifier: MIT
// The board's small widgets: a disc drawn to size and labels clicked as buttons.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace kolmaret {

// One disc drawn to the view's size at the screen's resolution: the turn
// indicator, or a colour beside its option.
class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent);

  // The disc of cell code `code`; 0 shows nothing.
  void SetPicture(int code);
  int PictureCode() const { return code_; }
  // The symbol of player 1 or 2 over the disc; 0 for none.
  void SetSymbol(int player);
  int Symbol() const { return symbol_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int code_ = 0;  // 0: no picture yet
  int symbol_ = 0;
  QPixmap picture_;  // the disc at the view's size in device pixels
  int pictureCode_ = 0;
};

// A label that reports a left click, as the shift and rotation buttons do.
// The second press of a double click is no click, so a quick double click
// makes one move, not a move and a beep.
// The window hands it the focus from Tab (a click leaves the focus where it
// was); focused, it shows a dashed frame and Space presses it.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // A box round the button, as the hint draws it.
  void SetMarked(bool marked);
  bool Marked() const { return frameShape() != QFrame::NoFrame; }
  // A press from elsewhere than the mouse, as an assistive client makes it.
  void Click() { emit clicked(); }

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace kolmaret
