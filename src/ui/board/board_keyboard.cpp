// SPDX-License-Identifier: MIT
// The board's keyboard side: its cursor, the chosen tier, and their marks.
#include "ui/board/board_keyboard.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "ui/board/board_geometry.h"
#include "ui/board/board_places.h"
#include "ui/board/mark_shapes.h"

namespace kolmaret {

namespace {

// The keyboard's cursor and chosen tier are cyan, unlike every other mark.
constexpr QColor kCursorLight{0, 255, 255};

}  // namespace

BoardKeyboard::BoardKeyboard(QWidget& board, const GameState& shown, const DesignMapping& mapping)
    : board_(board), shown_(shown), mapping_(mapping) {}

DesignMapping BoardKeyboard::Map() const { return mapping_.AtRatio(board_.devicePixelRatioF()); }

QRectF BoardKeyboard::CursorCell() const { return CellPlace(Map(), shown_, VisibleCell(shown_, cursor_)); }

QRectF BoardKeyboard::ChosenFrame() const { return FramePlace(Map(), shown_, selectedTier_); }

bool BoardKeyboard::Shown() const { return keyboardUsed_ && board_.hasFocus(); }

void BoardKeyboard::Clicked() {
  keyboardUsed_ = false;
  Update();
}

void BoardKeyboard::FocusArrived(Qt::FocusReason reason) {
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) keyboardUsed_ = true;
  Update();
}

QRegion BoardKeyboard::Area() const {
  const int margin = marks::Reach(Map().Length(kGridPitch));
  const auto around = [&](const QRectF& rect) { return rect.toAlignedRect().adjusted(-margin, -margin, margin, margin); };
  QRegion area = around(CursorCell());
  if (selectedTier_ != 0) {
    // Only the outline is drawn: its four edges, not the tier inside.
    const QRect outer = around(ChosenFrame());
    const QRect inner = outer.adjusted(2 * margin, 2 * margin, -2 * margin, -2 * margin);
    area += QRegion(outer).subtracted(inner);
  }
  return area;
}

QRegion BoardKeyboard::AreaBeforeAndNow() const { return area_ + (Shown() ? Area() : QRegion()); }

// A player who never used the keyboard has no marks, and nothing is
// repainted.
void BoardKeyboard::Update() {
  const QRegion now = Shown() ? Area() : QRegion();
  if (now.isEmpty() && area_.isEmpty()) return;
  board_.update(area_ + now);
  area_ = now;
}

void BoardKeyboard::Resized() { area_ = Shown() ? Area() : QRegion(); }

// The chosen tier's frame dashed, then a ring round the cursor's cell, in
// its corners and edges, outside the disc's inner two thirds.
void BoardKeyboard::Paint(QPainter& painter) const {
  const double pen = mapping_.Scale() * 1.5;
  if (selectedTier_ != 0) {
    QPainterPath outline;
    outline.addRect(ChosenFrame().adjusted(-pen, -pen, pen, pen));
    marks::Stroke(painter, outline, pen, kCursorLight, false);
  }
  QPainterPath ring;
  const QRectF cell = CursorCell();
  ring.addRect(cell.adjusted(pen, pen, -pen, -pen));
  marks::Stroke(painter, ring, pen, kCursorLight, true);
}

void BoardKeyboard::MoveCursor(int columns, int rows) {
  const BaseCell next{std::clamp(cursor_.column + columns, 1, kBaseSide), std::clamp(cursor_.row + rows, 1, kBaseSide)};
  if (next == cursor_) return;
  cursor_ = next;
  Update();
  emit cursorMoved(cursor_);
}

// Keys 2 to 5 choose a tier, Shift with an arrow shifts it and [ and ] (or
// Ctrl with Left and Right) turn it; Esc lets it go.
bool BoardKeyboard::KeyForTier(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const int key = event.key();
  if (key >= Qt::Key_2 && key < Qt::Key_2 + kTierCount - 1) {
    selectedTier_ = key - Qt::Key_2 + kFirstMovableTier;
    return true;
  }
  if (key == Qt::Key_Escape) {
    if (selectedTier_ == 0) return false;
    selectedTier_ = 0;
    return true;
  }
  std::optional<Move> move;
  if (modifiers == Qt::ShiftModifier) {
    switch (key) {
      case Qt::Key_Up: move = Move::Shift(selectedTier_, ShiftDirection::Up); break;
      case Qt::Key_Left: move = Move::Shift(selectedTier_, ShiftDirection::Left); break;
      case Qt::Key_Right: move = Move::Shift(selectedTier_, ShiftDirection::Right); break;
      case Qt::Key_Down: move = Move::Shift(selectedTier_, ShiftDirection::Down); break;
      default: break;
    }
  }
  const bool control = modifiers == Qt::ControlModifier;
  if (key == Qt::Key_BracketLeft || (control && key == Qt::Key_Left)) move = Move::Rotation(selectedTier_, RotateDirection::Left);
  if (key == Qt::Key_BracketRight || (control && key == Qt::Key_Right)) move = Move::Rotation(selectedTier_, RotateDirection::Right);
  if (!move) return false;
  // With no tier chosen there is no button the key could stand for.
  if (selectedTier_ != 0) emit moveKeyed(*move);
  return true;
}

bool BoardKeyboard::KeyPressed(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (KeyForTier(event)) {
    keyboardUsed_ = true;
  } else if (modifiers != Qt::NoModifier) {
    return false;
  } else {
    switch (event.key()) {
      case Qt::Key_Left: keyboardUsed_ = true; MoveCursor(-1, 0); break;
      case Qt::Key_Right: keyboardUsed_ = true; MoveCursor(1, 0); break;
      case Qt::Key_Up: keyboardUsed_ = true; MoveCursor(0, -1); break;
      case Qt::Key_Down: keyboardUsed_ = true; MoveCursor(0, 1); break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        keyboardUsed_ = true;
        Update();
        emit cellChosen(VisibleCell(shown_, cursor_));
        break;
      case Qt::Key_I:
        // Reads the stack under the cursor aloud; nothing on the board changes.
        emit stackAsked(cursor_);
        break;
      default: return false;
    }
  }
  Update();
  return true;
}

}  // namespace kolmaret
