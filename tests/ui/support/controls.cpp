// SPDX-License-Identifier: MIT
#include "support/controls.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace kolmaret::testing {

void Click(QWidget* widget, QPoint pos) {
  QVERIFY(widget != nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos.isNull() ? widget->rect().center() : pos);
}

void WhenModalShows(std::function<void(QWidget* dialog)> action) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, qApp, [poll, action = std::move(action)] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    action(dialog);
  });
  poll->start();
}

}  // namespace kolmaret::testing
