// SPDX-License-Identifier: MIT
// The board's keys: what each asks for, and which are left to the window.
#include "ui/board/board_keyboard.h"

#include <QKeyEvent>
#include <QWidget>
#include <QtTest>
#include <optional>
#include <vector>

#include "rules/move.h"
#include "state/game_state.h"
#include "support/qtest_suites.h"
#include "ui/design/design_mapping.h"

namespace kolmaret::testing {
namespace {

// A board as the keyboard's part sees it, with what it asked for.
struct Keys {
  // Every emitted move and cursor step is recorded, so the tests compare whole sequences.
  Keys() {
    QObject::connect(&keyboard, &BoardKeyboard::moveKeyed, [this](Move move) { keyed.push_back(move); });
    QObject::connect(&keyboard, &BoardKeyboard::cursorMoved, [this](BaseCell cell) { moved.push_back(cell); });
  }
  bool Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // True when the keyboard took the key; false leaves it to the window.
    return keyboard.KeyPressed(QKeyEvent(QEvent::KeyPress, key, modifiers));
  }

  QWidget board;
  GameState shown;
  DesignMapping mapping;
  // Declared after the board, state and mapping it is given, so those are built first.
  BoardKeyboard keyboard{board, shown, mapping};
  std::vector<Move> keyed;
  std::vector<BaseCell> moved;
};

}  // namespace

class BoardKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void keysForTheChosenTier_data();
  void keysForTheChosenTier();
  void cursorKeysWithoutModifiersOrOnTheKeypad();
};

void BoardKeyboardTest::keysForTheChosenTier_data() {
  QTest::addColumn<int>("tier");  // the tier chosen first, or 0
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<bool>("handled");
  QTest::addColumn<QString>("keyed");  // the move asked for, if any
  QTest::addColumn<int>("tierAfter");
  const auto none = Qt::KeyboardModifiers();
  QTest::newRow("2 chooses tier 2") << 0 << int(Qt::Key_2) << none << true << "" << 2;
  QTest::newRow("5 chooses tier 5 in place of 3") << 3 << int(Qt::Key_5) << none << true << "" << 5;
  QTest::newRow("1 is no tier to move") << 0 << int(Qt::Key_1) << none << false << "" << 0;
  QTest::newRow("6 is no tier") << 4 << int(Qt::Key_6) << none << false << "" << 4;
  QTest::newRow("Esc lets the tier go") << 3 << int(Qt::Key_Escape) << none << true << "" << 0;
  QTest::newRow("Esc with no tier is left to the window") << 0 << int(Qt::Key_Escape) << none << false << "" << 0;
  QTest::newRow("Shift+Up") << 3 << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << "3Um" << 3;
  QTest::newRow("Shift+Left") << 2 << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << "2Lm" << 2;
  QTest::newRow("Shift+Right") << 4 << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << "4Rm" << 4;
  // With Shift, the keypad flag on an arrow makes no difference to the move asked for.
  QTest::newRow("Shift+Down on the keypad") << 5 << int(Qt::Key_Down)
                                            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::KeypadModifier) << true
                                            << "5Dm" << 5;
  QTest::newRow("[") << 3 << int(Qt::Key_BracketLeft) << none << true << "3Lr" << 3;
  QTest::newRow("]") << 3 << int(Qt::Key_BracketRight) << none << true << "3Rr" << 3;
  // Ctrl with Left or Right asks for the same turns as [ and ].
  QTest::newRow("Ctrl+Left") << 2 << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ControlModifier) << true << "2Lr" << 2;
  QTest::newRow("Ctrl+Right") << 2 << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier) << true << "2Rr" << 2;
  QTest::newRow("Ctrl+Up is left to the window") << 2 << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                                 << false << "" << 2;
  // Without a chosen tier these keys are still taken, but no move is asked for.
  QTest::newRow("Shift+Up with no tier is taken, for no move") << 0 << int(Qt::Key_Up)
                                                               << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << ""
                                                               << 0;
  QTest::newRow("] with no tier is taken, for no move") << 0 << int(Qt::Key_BracketRight) << none << true << "" << 0;
}

// Keys 2 to 5 choose a tier; Shift with an arrow, [ and ] and Ctrl with
// Left or Right ask for the move its button stands for.
void BoardKeyboardTest::keysForTheChosenTier() {
  QFETCH(int, tier);
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(bool, handled);
  QFETCH(QString, keyed);
  QFETCH(int, tierAfter);
  Keys keys;
  // Qt's digit key codes run in order from Key_0, so adding the tier gives Key_2 to Key_5.
  if (tier != 0) QVERIFY(keys.Press(Qt::Key_0 + tier));
  QCOMPARE(keys.keyboard.SelectedTier(), tier);
  QCOMPARE(keys.Press(key, modifiers), handled);
  QCOMPARE(keys.keyboard.SelectedTier(), tierAfter);
  std::vector<Move> expected;
  // At most one move is expected, parsed from the row's notation.
  if (!keyed.isEmpty()) expected.push_back(*ParseMove(keyed.toStdString()).move);
  QCOMPARE(keys.keyed, expected);
  // No key in these rows moves the cursor.
  QVERIFY(keys.moved.empty());
}

// Plain arrows, or the keypad's, move the cursor; with Alt or Shift+Ctrl
// they are left to the window.
void BoardKeyboardTest::cursorKeysWithoutModifiersOrOnTheKeypad() {
  Keys keys;
  // The cursor starts on base cell (1, 1).
  QCOMPARE(keys.keyboard.Cursor(), (BaseCell{1, 1}));
  QVERIFY(keys.Press(Qt::Key_Right));
  // Right then keypad Down: (1, 1) to (2, 1) to (2, 2), each step emitting cursorMoved once.
  QVERIFY(keys.Press(Qt::Key_Down, Qt::KeypadModifier));
  QCOMPARE(keys.keyboard.Cursor(), (BaseCell{2, 2}));
  QVERIFY(!keys.Press(Qt::Key_Right, Qt::AltModifier));
  QVERIFY(!keys.Press(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier));
  // The refused keys leave the cursor where it was and emit nothing, so only the two steps are
  // recorded.
  QCOMPARE(keys.keyboard.Cursor(), (BaseCell{2, 2}));
  QCOMPARE(keys.moved, (std::vector<BaseCell>{{2, 1}, {2, 2}}));
  QVERIFY(keys.keyed.empty());
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::BoardKeyboardTest)
#include "board_keyboard_test.moc"
