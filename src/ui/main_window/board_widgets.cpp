// SPDX-License-Identifier: MIT
#include "ui/main_window/board_widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace kolmaret {

namespace {

inline constexpr QColor kFrameBorder{64, 0, 0};
inline constexpr int kFrameBorderWidth = 5;

// A click is a left press and release on the same control, as on a button.
bool IsPress(const QMouseEvent* event) { return event->button() == Qt::LeftButton; }

bool IsClick(const QWidget* widget, const QMouseEvent* event, bool pressed) {
  return pressed && event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::SetPicture(int code, const QPixmap& picture) {
  if (code == code_ && picture.cacheKey() == picture_.cacheKey()) return;
  code_ = code;
  picture_ = picture;
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(rect(), picture_);
}

void PictureView::mousePressEvent(QMouseEvent* event) { pressed_ = IsPress(event); }

void PictureView::mouseDoubleClickEvent(QMouseEvent*) { pressed_ = false; }

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = IsClick(this, event, pressed_);
  pressed_ = false;
  if (click) emit clicked();
}

TierFrame::TierFrame(QColor fill, QWidget* parent) : QWidget(parent), fill_(fill) {}

void TierFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kFrameBorder);
  painter.fillRect(rect().adjusted(kFrameBorderWidth, kFrameBorderWidth, -kFrameBorderWidth, -kFrameBorderWidth),
                   fill_);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) { pressed_ = IsPress(event); }

void ClickLabel::mouseDoubleClickEvent(QMouseEvent*) { pressed_ = false; }

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = IsClick(this, event, pressed_);
  pressed_ = false;
  if (click) emit clicked();
}

}  // namespace kolmaret
