// SPDX-License-Identifier: MIT
// Every dialog and window the menus open can be filled in and closed with
// the keyboard alone: keys go to whatever has the focus, as a player's do.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>

#include "support/controls.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/dialogs/move_list_window.h"

namespace kolmaret::testing {
namespace {

// Sends the key to the window's focused widget, or to the window itself when nothing in it has the
// focus, so every key lands where a player's keystroke would go.
void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = window->focusWidget() != nullptr ? window->focusWidget() : window;
  QTest::keyClick(focused, key, modifiers);
}

// Tab until `target` has the focus; whether it got there.
bool TabTo(QWidget* window, QWidget* target) {
  // Stops after 16 Tabs so a target that can never take the focus ends the loop; the caller's
  // QVERIFY then fails on the false result instead of the test spinning forever.
  for (int step = 0; step < 16 && window->focusWidget() != target; ++step) Key(window, Qt::Key_Tab);
  return window->focusWidget() == target;
}

// Runs `keys` on the dialog `menuItem` opens, and fails unless the keys
// closed it.
void WithDialogKeys(MainWindow& window, const char* menuItem, std::function<void(QWidget*)> keys) {
  // The handler is set up before the action is triggered, since the dialog only appears once the
  // action runs.
  WhenModalShows([keys](QWidget* dialog) {
    keys(dialog);
    const bool closed = !dialog->isVisible();
    // The dialog is closed before QVERIFY2 runs, because QVERIFY2 returns from the lambda on
    // failure; without the close a dialog the keys left open would stay up and the test could not
    // finish.
    if (!closed) dialog->close();
    QVERIFY2(closed, "the keys left the dialog open");
  });
  // The action is looked up by its object name, the Japanese menu name passed in.
  window.findChild<QAction*>(QString::fromUtf8(menuItem))->trigger();
}

}  // namespace

class MainWindowDialogKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void boardSettingsByKeys();
  void pieceColoursByKeys();
  void playersByKeys();
  void rulesWindowClosesByKeys();
  void versionMessageClosesByKeys();
  void moveListGoesToARowByKeys();
};

void MainWindowDialogKeysTest::boardSettingsByKeys() {
  GameWindow table;
  const GameSetup before = table.window.Settings();
  WithDialogKeys(table.window, "メニュー盤設定", [](QWidget* dialog) {
    auto* figA = Control<QRadioButton>(dialog, "Option1");
    QVERIFY(TabTo(dialog, figA));
    Key(dialog, Qt::Key_Down);
    QVERIFY(Control<QRadioButton>(dialog, "Option2")->isChecked());
    // Tab reaches the rotation frame on one of its options; the arrows move
    // to the other and Space checks it.
    auto* allowed = Control<QRadioButton>(dialog, "Option3");
    auto* notAllowed = Control<QRadioButton>(dialog, "Option4");
    QRadioButton* other = allowed->isChecked() ? notAllowed : allowed;
    // Up to 8 Tabs, stopping as soon as either rotation option has the focus, since Tab can land
    // on either one.
    for (int step = 0; step < 8 && dialog->focusWidget() != allowed && dialog->focusWidget() != notAllowed; ++step) {
      Key(dialog, Qt::Key_Tab);
    }
    // Down goes from Option3 to Option4 and Up goes back, so one arrow always reaches `other` when
    // the focus is on its partner.
    if (dialog->focusWidget() != other) Key(dialog, other == notAllowed ? Qt::Key_Down : Qt::Key_Up);
    Key(dialog, Qt::Key_Space);
    QVERIFY(other->isChecked());
    QVERIFY(TabTo(dialog, Control<QWidget>(dialog, "Command1")));
    Key(dialog, Qt::Key_Return);
  });
  QCOMPARE(table.window.Settings().StartLayout, Layout::FigB);
  QVERIFY(table.window.Settings().RotationRule != before.RotationRule);
}

void MainWindowDialogKeysTest::pieceColoursByKeys() {
  GameWindow table;
  WithDialogKeys(table.window, "メニュー駒色設定", [](QWidget* dialog) {
    QVERIFY(TabTo(dialog, Control<QRadioButton>(dialog, "Option1")));
    Key(dialog, Qt::Key_Down);
    // Two Downs from Option1 pass Option2 and check Option3.
    Key(dialog, Qt::Key_Down);
    QVERIFY(Control<QRadioButton>(dialog, "Option3")->isChecked());
    QVERIFY(TabTo(dialog, Control<QWidget>(dialog, "Command1")));
    // Space presses the focused button, as Return does in the other tests.
    Key(dialog, Qt::Key_Space);
  });
  // Option 3 stands for colour codes 6 and 7.
  QCOMPARE(table.window.Settings().PlayerColour(1), 6);
  QCOMPARE(table.window.Settings().PlayerColour(2), 7);
}

void MainWindowDialogKeysTest::playersByKeys() {
  GameWindow table;
  WithDialogKeys(table.window, "メニュー対戦相手", [](QWidget* dialog) {
    QVERIFY(TabTo(dialog, Control<QRadioButton>(dialog, "Option3")));
    Key(dialog, Qt::Key_Down);
    QVERIFY(Control<QRadioButton>(dialog, "Option4")->isChecked());
    auto* level = Control<QComboBox>(dialog, "Combo2");
    QVERIFY(TabTo(dialog, level));
    const int offered = level->currentIndex();
    Key(dialog, Qt::Key_Down);
    // One Down on a focused combo box moves its selection by exactly one entry.
    QCOMPARE(level->currentIndex(), offered + 1);
    QVERIFY(TabTo(dialog, Control<QWidget>(dialog, "Command1")));
    Key(dialog, Qt::Key_Return);
  });
  const Player second = table.window.Model().GetPlayers().Seat(2);
  QVERIFY(second.IsComputer());
  QCOMPARE(second.level, 4);
  // Only seat 2 changes; seat 1 stays a person.
  QVERIFY(!table.window.Model().GetPlayers().Seat(1).IsComputer());
}

void MainWindowDialogKeysTest::rulesWindowClosesByKeys() {
  GameWindow table;
  WithDialogKeys(table.window, "メニュールール", [](QWidget* dialog) {
    Key(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());  // as it always was
    // Ctrl+W is the key that closes this window; WithDialogKeys then checks that it did.
    Key(dialog, Qt::Key_W, Qt::ControlModifier);
  });
}

void MainWindowDialogKeysTest::versionMessageClosesByKeys() {
  GameWindow table;
  WithDialogKeys(table.window, "メニューバージョン", [](QWidget* dialog) {
    // The version entry must open a standard message box, whose default button takes the Return.
    QVERIFY(qobject_cast<QMessageBox*>(dialog) != nullptr);
    Key(dialog, Qt::Key_Return);
  });
}

void MainWindowDialogKeysTest::moveListGoesToARowByKeys() {
  GameWindow table;
  table.Start();
  // Three moves give three rows, numbered 0 to 2; the list opens on the last of them.
  table.PlayAll(Notated({"111", "3Rm", "121"}));
  table.Action("メニュー棋譜")->trigger();
  MoveListWindow* list = table.window.MoveList();
  QVERIFY(list != nullptr && list->isVisible());
  // Waits until the list window is active so the keys reach its table and not the main window.
  QVERIFY(QTest::qWaitForWindowActive(list));
  QCOMPARE(list->focusWidget(), list->Table());
  QCOMPARE(list->Table()->currentRow(), 2);
  Key(list, Qt::Key_Up);
  Key(list, Qt::Key_Up);
  // Two Ups from row 2 reach row 0, the first move.
  QCOMPARE(list->Table()->currentRow(), 0);
  QCOMPARE(table.window.Model().History().PlayedMoves().size(), std::size_t{3});  // arrows only choose
  // Return goes to the chosen row: after row 0 only one move counts as played.
  Key(list, Qt::Key_Return);
  QCOMPARE(table.window.Model().History().PlayedMoves().size(), std::size_t{1});
  Key(list, Qt::Key_Down);
  Key(list, Qt::Key_Space);
  // Down to row 1 and Space take the game to two played moves, so Space acts like Return here.
  QCOMPARE(table.window.Model().History().PlayedMoves().size(), std::size_t{2});
  Key(list, Qt::Key_Escape);
  QVERIFY(!list->isVisible());
  // None of these keys may beep: moving along the list and jumping to a row are never refused
  // moves.
  QCOMPARE(table.fakes.beeper.beeps, 0);
}

}  // namespace kolmaret::testing

// Defines the test program's main for this test class.
KOLMARET_QTEST_MAIN(kolmaret::testing::MainWindowDialogKeysTest)
#include "main_window_dialog_keys_test.moc"
