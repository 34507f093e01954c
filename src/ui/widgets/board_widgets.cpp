// SPDX-License-Identifier: MIT
// The small widgets of the board's panel: a painted disc and labels that act as buttons.
#include "ui/widgets/board_widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ui/design/disc_painting.h"
#include "ui/design/player_symbol.h"

namespace kolmaret {

namespace {

// A click is a left press and release on the same control, as on a button.
bool IsPress(const QMouseEvent* event) { return event->button() == Qt::LeftButton; }

bool IsClick(const QWidget* widget, const QMouseEvent* event, bool pressed) {
  return pressed && event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::SetPicture(int code) {
  if (code == code_) return;
  code_ = code;
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  if (code_ == 0) return;
  const double ratio = devicePixelRatioF();
  const int pixels = static_cast<int>(std::lround(width() * ratio));
  if (picture_.isNull() || pictureCode_ != code_ || picture_.width() != pixels) {
    picture_ = QPixmap::fromImage(discs::Picture(discs::Body(code_), pixels, ratio == 1.0));
    picture_.setDevicePixelRatio(ratio);
    pictureCode_ = code_;
  }
  QPainter painter(this);
  painter.drawPixmap(QPointF(0, 0), picture_);
  PaintPlayerSymbol(painter, QRectF(rect()), symbol_);
}

void PictureView::SetSymbol(int player) {
  if (player == symbol_) return;
  symbol_ = player;
  update();
}

void ClickLabel::SetMarked(bool marked) {
  setFrameStyle(marked ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  setLineWidth(marked ? 3 : 1);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) { pressed_ = IsPress(event); }

void ClickLabel::mouseDoubleClickEvent(QMouseEvent*) { pressed_ = false; }

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = IsClick(this, event, pressed_);
  pressed_ = false;
  if (click) emit clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

// The focus frame is dark under light, as the board's marks are, inside the
// label so it shows on every tier's colour.
void ClickLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  const QRectF inside = QRectF(rect()).adjusted(2, 2, -2, -2);
  painter.setPen(QPen(Qt::black, 3));
  painter.drawRect(inside);
  painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
  painter.drawRect(inside);
}

// QLabel lays its text out again with an editing control once it has had
// the focus, a pixel apart from the design's; the button needs none of that,
// only its frame drawn and taken away.
void ClickLabel::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void ClickLabel::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace kolmaret
