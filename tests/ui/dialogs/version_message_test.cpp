// SPDX-License-Identifier: MIT
// The version message: name, version and date, with one OK button.
#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "support/controls.h"
#include "support/fake_platform.h"
#include "support/qtest_suites.h"
#include "ui/app/main_window.h"
#include "version.h"

using kolmaret::MainWindow;
using kolmaret::testing::Click;
using kolmaret::testing::FakePlatform;
using kolmaret::testing::WhenModalShows;

class VersionMessageTest : public QObject {
  Q_OBJECT

 private slots:
  void showsNameVersionAndDateWithOneOkButton();
};

void VersionMessageTest::showsNameVersionAndDateWithOneOkButton() {
  FakePlatform platform;
  MainWindow window(platform.Get());
  // A game under way does not keep the Help menu from opening it.
  window.findChild<QAction*>(QStringLiteral("メニュー開始"))->trigger();

  bool shown = false;
  WhenModalShows([&shown](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    shown = box != nullptr;
    // Checked in a lambda of its own so the box is closed even when a check fails.
    [box] {
      QVERIFY(box != nullptr);
      QCOMPARE(box->windowTitle(), QStringLiteral("バージョン情報"));
      QCOMPARE(box->icon(), QMessageBox::NoIcon);
      QCOMPARE(box->textFormat(), Qt::PlainText);
      QCOMPARE(box->text().split(u'\n'),
               (QStringList{QStringLiteral("KOLMARET Version %1").arg(QString::fromUtf8(kolmaret::kVersion)),
                            QString(), QString::fromUtf8(kolmaret::kReleaseDate)}));
      const QList<QAbstractButton*> buttons = box->buttons();
      QCOMPARE(buttons.size(), 1);
      QCOMPARE(buttons.front()->text(), QStringLiteral("OK"));
      Click(buttons.front());
      QVERIFY(!box->isVisible());
    }();
    if (dialog->isVisible()) dialog->close();
  });
  window.findChild<QAction*>(QStringLiteral("メニューバージョン"))->trigger();
  QVERIFY(shown);
  QVERIFY(QApplication::activeModalWidget() == nullptr);
}

KOLMARET_QTEST_MAIN(VersionMessageTest)
#include "version_message_test.moc"
