// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace kolmaret {

// A picture stretched to the view's size that reports a left click: a cell
// view of a tier, or the turn indicator. The second press of a double click
// is no click, so a quick double click makes one move, not a move and a beep.
class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent);

  // `picture` must already have the view's size; `code` names it for readers.
  void SetPicture(int code, const QPixmap& picture);
  int PictureCode() const { return code_; }

  // A ring round the disc, as the hint draws it; the disc itself stays plain.
  void SetMarked(bool marked);
  bool Marked() const { return marked_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int code_ = 0;  // 0: no picture yet
  QPixmap picture_;
  bool pressed_ = false;
  bool marked_ = false;
};

// A tier's frame: a rectangle filled in the tier's colour with a dark-red
// border drawn inside its edge.
class TierFrame : public QWidget {
  Q_OBJECT

 public:
  TierFrame(QColor fill, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
};

// A label that reports a left click, as the shift and rotation buttons do.
// As with the picture view, the second press of a double click is no click.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // A box round the button, as the hint draws it.
  void SetMarked(bool marked);
  bool Marked() const { return frameShape() != QFrame::NoFrame; }

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace kolmaret
