// SPDX-License-Identifier: MIT
// design_controls.h: a table of a dialog's controls as the design places them, and its check.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QtTest>

#include "support/controls.h"
#include "ui/design/fonts.h"
#include "ui/design/twips.h"

namespace kolmaret::testing {

// The columns of a table with one row for each control of a dialog.
inline void AddDesignControlColumns() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("kind");     // its class or one it inherits
  QTest::addColumn<QString>("parent");   // the objectName of the widget it stands on
  QTest::addColumn<QString>("caption");  // a frame's title, a button's text
  QTest::addColumn<QRect>("twips");
  QTest::addColumn<double>("points");  // the design's bold Gothic at this size; 0: the dialog's own font
}

// Checks the control of the current row in `dialog`. A push button is never
// a default button either, so that Enter on another control presses nothing.
inline void VerifyDesignControl(QDialog* dialog) {
  QFETCH(QString, name);
  QFETCH(QString, kind);
  QFETCH(QString, parent);
  QFETCH(QString, caption);
  QFETCH(QRect, twips);
  QFETCH(double, points);

  auto* control = Control<QWidget>(dialog, name);
  QVERIFY(control != nullptr);
  QVERIFY2(control->inherits(kind.toLatin1()), control->metaObject()->className());
  QCOMPARE(control->parentWidget()->objectName(), parent);
  const auto* frame = qobject_cast<QGroupBox*>(control);
  const auto* button = qobject_cast<QAbstractButton*>(control);
  QVERIFY(frame != nullptr || button != nullptr);
  QCOMPARE(frame != nullptr ? frame->title() : button->text(), caption);
  QCOMPARE(control->geometry(), TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  QCOMPARE(control->font(), points > 0 ? DesignFont(kGothicFamily, points, true) : dialog->font());
  if (const auto* push = qobject_cast<QPushButton*>(control)) {
    QVERIFY(!push->isDefault());
    QVERIFY(!push->autoDefault());
  }
}

}  // namespace kolmaret::testing
