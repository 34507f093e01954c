// SPDX-License-Identifier: MIT
// What the windows over the main window share: their frame, their place and their keys.
#pragma once

#include <Qt>

class QDialog;
class QKeyEvent;
class QWidget;

namespace kolmaret {

// The fixed windows over the main window: a title bar with a close box only.
inline constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Moves `dialog` so its outer frame starts a tenth of the main window's outer
// width right of, and a tenth of its outer height below, the main window's
// outer upper-left corner. The tenths are taken in whole twips with integer
// division, then rounded back to pixels, so every window that opens over the
// main window lands on the same spot.
void PlaceBelowMainWindow(QWidget* dialog, const QWidget* mainWindow);

// Key handling for a window over the main window that has neither a default
// nor a cancel button: Esc does nothing (the close box is the only way out)
// and Enter presses a push button only when that button has the focus.
// Returns false for every other key, which the caller passes on.
bool HandleKeyWithoutDefaultButton(QDialog* dialog, QKeyEvent* event);

}  // namespace kolmaret
