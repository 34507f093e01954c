// SPDX-License-Identifier: MIT
// What the window tests share for controls: finding them, clicking them, closing dialogs.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <functional>

class QByteArray;
class QWidget;

namespace kolmaret::testing {

// The control named `name` under `root`; for a control array, its element
// `index`. Fails the calling test (returns null) when there is none.
template <typename T>
T* Control(QObject* root, const QString& name, int index = -1) {
  for (T* candidate : root->findChildren<T*>(name)) {
    const QVariant stored = candidate->property("Index");
    if (index < 0 ? !stored.isValid() : stored.isValid() && stored.toInt() == index) return candidate;
  }
  return nullptr;
}

// Checks that a window's title bar has a close box and no minimise, maximise
// or help button, as the fixed-size dialogs of the game have.
void VerifyCloseBoxOnly(const QWidget* window);

// Writes `bytes` to `path`; fails the calling test when it cannot.
void WriteFile(const QString& path, const QByteArray& bytes);

// Left-clicks a widget at its centre, or at `pos`, with a press and release.
void Click(QWidget* widget, QPoint pos = {});

// Runs `action` on the next modal dialog (or message box) once it is showing,
// while the caller's exec() waits; `action` typically presses a button or
// closes the dialog. Call it just before the code that opens the dialog.
void WhenModalShows(std::function<void(QWidget* dialog)> action);

}  // namespace kolmaret::testing
