// SPDX-License-Identifier: MIT
// Where a window over the main window opens, and the keys it answers without default buttons.
#include "ui/dialogs/placement.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QRect>

#include "ui/design/twips.h"

namespace kolmaret {

namespace {

// A tenth of a length in pixels, taken in whole twips and rounded back.
int Tenth(int pixels) { return Px(pixels * kTwipsPerPixel / 10); }

}  // namespace

// The main window's corner is a whole number of pixels, so only the tenth
// needs the trip through twips; that also keeps the rounding right on a
// screen left of or above the primary one, where the corner is negative.
void PlaceBelowMainWindow(QWidget* dialog, const QWidget* mainWindow) {
  const QRect frame = mainWindow->frameGeometry();
  dialog->move(frame.x() + Tenth(frame.width()), frame.y() + Tenth(frame.height()));
}

bool HandleKeyWithoutDefaultButton(QDialog* dialog, QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* button = qobject_cast<QPushButton*>(dialog->focusWidget())) button->click();
      event->accept();
      return true;
    default:
      return false;
  }
}

}  // namespace kolmaret
