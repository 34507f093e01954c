// SPDX-License-Identifier: MIT
#include "ui/main_window/board_widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace kolmaret {

namespace {

// The tier frame's dark-red border and width, and the white ring the hint draws round a disc.
inline constexpr QColor kFrameBorder{64, 0, 0};
inline constexpr int kFrameBorderWidth = 5;
inline constexpr QColor kMarkColour{255, 255, 255};
inline constexpr int kMarkWidth = 4;

// A click is a left press and release on the same control, as on a button.
bool IsPress(const QMouseEvent* event) { return event->button() == Qt::LeftButton; }

// A click needs a left press recorded on this control and a left release inside its rectangle, so
// dragging off before letting go cancels it.
bool IsClick(const QWidget* widget, const QMouseEvent* event, bool pressed) {
  return pressed && event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::SetPicture(int code, const QPixmap& picture) {
  // Copies of one pixmap share a cache key, so setting the same code and picture again costs no
  // repaint.
  if (code == code_ && picture.cacheKey() == picture_.cacheKey()) return;
  code_ = code;
  picture_ = picture;
  update();
}

void PictureView::SetMarked(bool marked) {
  if (marked == marked_) return;
  marked_ = marked;
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  // With no picture yet, nothing is painted over the background.
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(rect(), picture_);
  if (!marked_) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kMarkColour, kMarkWidth));
  painter.setBrush(Qt::NoBrush);
  // The pen is centred on the ellipse's edge, so insetting by half its width (2 px for the 4-px
  // pen) keeps the whole ring inside the view.
  const qreal inset = kMarkWidth / 2.0;
  painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void PictureView::mousePressEvent(QMouseEvent* event) { pressed_ = IsPress(event); }

// The double click clears the press, so the release that follows emits no click.
void PictureView::mouseDoubleClickEvent(QMouseEvent*) { pressed_ = false; }

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = IsClick(this, event, pressed_);
  // The press is cleared before the signal, so a slot that starts another event loop sees no press
  // left over.
  pressed_ = false;
  if (click) emit clicked();
}

TierFrame::TierFrame(QColor fill, QWidget* parent) : QWidget(parent), fill_(fill) {}

void TierFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kFrameBorder);
  // The fill is inset 5 px on each side, leaving a 5-px border of the frame colour round it.
  painter.fillRect(rect().adjusted(kFrameBorderWidth, kFrameBorderWidth, -kFrameBorderWidth, -kFrameBorderWidth),
                   fill_);
}

void ClickLabel::SetMarked(bool marked) {
  // Marked() reads the frame shape back, so the box drawn here is the whole of the marked state.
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

}  // namespace kolmaret
