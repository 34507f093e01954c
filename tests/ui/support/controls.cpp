// SPDX-License-Identifier: MIT
// Clicks, files and modal dialogs handled for the window tests.
#include "support/controls.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace kolmaret::testing {

void Click(QWidget* widget, QPoint pos) {
  QVERIFY(widget != nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos.isNull() ? widget->rect().center() : pos);
}

void VerifyCloseBoxOnly(const QWidget* window) {
  const Qt::WindowFlags flags = window->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowTitleHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
}

void WhenModalShows(std::function<void(QWidget* dialog)> action) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, qApp, [poll, action = std::move(action)] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible()) return;
    // Keys reach what has the focus in the active window, and arrow keys
    // among radio buttons ask the application which that is: act once the
    // dialog is active, which a loaded machine may take a moment to report.
    if (QApplication::activeWindow() != dialog) {
      dialog->activateWindow();
      return;
    }
    poll->stop();
    poll->deleteLater();
    action(dialog);
  });
  poll->start();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace kolmaret::testing
