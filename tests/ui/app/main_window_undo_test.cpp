// SPDX-License-Identifier: MIT
// Undo and redo through the Game menu's keys: the board, the status panel,
// the menus and the winner's message always follow the game's history.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QtTest>
#include <vector>

#include "support/game_window.h"
#include "support/qtest_suites.h"

namespace kolmaret::testing {
namespace {

// The three chords the tests press; the two redo values let the same steps run through either redo
// shortcut.
enum class Key { Undo, RedoShiftZ, RedoY };

// Keys go to the main window itself, so each chord reaches its action the way a real key press
// does, through the shortcut, not by triggering the action.
void Press(GameWindow& table, Key key) {
  switch (key) {
    case Key::Undo: QTest::keyClick(&table.window, Qt::Key_Z, Qt::ControlModifier); return;
    case Key::RedoShiftZ: QTest::keyClick(&table.window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); return;
    case Key::RedoY: QTest::keyClick(&table.window, Qt::Key_Y, Qt::ControlModifier); return;
  }
}

// Returns the options menu's own action, whose enabled state is what the menu bar shows for that
// menu.
QAction* OptionsMenu(GameWindow& table) {
  return table.window.findChild<QMenu*>(QStringLiteral("メニューオプション"))->menuAction();
}

}  // namespace

class MainWindowUndoTest : public QObject {
  Q_OBJECT

 private slots:
  void itemsSitBetweenStartAndExitWithTheirKeys();
  void everyKeyStepsThroughTheHistory_data();
  void everyKeyStepsThroughTheHistory();
  void itemsAreEnabledExactlyWhenTheyCanAct();
  void undoingTheWinReopensTheGameAndRedoingItWinsAgain();
  void nothingToUndoOrRedoIsSilent();
};

void MainWindowUndoTest::itemsSitBetweenStartAndExitWithTheirKeys() {
  GameWindow table;
  auto* game = table.window.findChild<QMenu*>(QStringLiteral("メニューゲーム"));
  QVERIFY(game != nullptr);
  QStringList names;
  for (QAction* action : game->actions()) names << action->objectName();
  // The list compares object names in order, so the separator counts as an entry by its name and
  // any reordering of the Game menu fails here.
  QCOMPARE(names, (QStringList{QStringLiteral("メニュー開始"), QStringLiteral("メニュー続きから"),
                               QStringLiteral("メニュー開く"), QStringLiteral("メニュー保存"),
                               QStringLiteral("メニュー元に戻す"), QStringLiteral("メニューやり直し"),
                               QStringLiteral("メニューヒント"), QStringLiteral("メニュー棋譜"),
                               QStringLiteral("メニュー検討"), QStringLiteral("メニューネットワーク対戦"), QStringLiteral("区分線1"),
                               QStringLiteral("メニュー終了")}));
  QAction* undo = table.Action("メニュー元に戻す");
  QAction* redo = table.Action("メニューやり直し");
  QCOMPARE(undo->text(), QStringLiteral("元に戻す(&U)"));
  QCOMPARE(redo->text(), QStringLiteral("やり直し(&R)"));
  // Shortcut lists compare in order: undo has exactly Ctrl+Z, and redo has Ctrl+Shift+Z first,
  // then Ctrl+Y.
  QCOMPARE(undo->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
  QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                   QKeySequence(Qt::CTRL | Qt::Key_Y)}));
  // The design's items keep their captions and carry no key of their own.
  QCOMPARE(table.Action("メニュー開始")->text(), QStringLiteral("開始(&S)"));
  QVERIFY(table.Action("メニュー開始")->shortcut().isEmpty());
  QCOMPARE(table.Action("メニュー終了")->text(), QStringLiteral("終了(&X)"));
}

// Each row picks the chord for the redo pass; the undo pass always uses Ctrl+Z.
void MainWindowUndoTest::everyKeyStepsThroughTheHistory_data() {
  QTest::addColumn<Key>("redoKey");
  QTest::newRow("Ctrl+Shift+Z") << Key::RedoShiftZ;
  QTest::newRow("Ctrl+Y") << Key::RedoY;
}

void MainWindowUndoTest::everyKeyStepsThroughTheHistory() {
  QFETCH(Key, redoKey);
  GameWindow table;
  ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  // after[k] is the state after k moves, so after[0] is the fresh game with MoveCount 1. The loop
  // stops one move short of kRedWins, whose last move wins, so no win, fanfare or record gets in
  // the way.
  std::vector<GameState> after{table.window.State()};
  for (std::size_t n = 0; n + 1 < kRedWins.size(); ++n) {
    table.ClickMove(kRedWins[n]);
    QCOMPARE(table.window.State().MoveCount, static_cast<int>(n) + 2);
    after.push_back(table.window.State());
  }
  // Undo walks back from the newest entry to after[0]; with three entries it checks after[1], then
  // after[0], and also checks the drawn board each time.
  for (std::size_t n = after.size() - 1; n > 0; --n) {
    Press(table, Key::Undo);
    QCOMPARE(table.window.State(), after[n - 1]);
    table.VerifyShowsState();
  }
  // Redo then walks forward through the same entries and ends on the last one recorded.
  for (std::size_t n = 1; n < after.size(); ++n) {
    Press(table, redoKey);
    QCOMPARE(table.window.State(), after[n]);
    table.VerifyShowsState();
  }
  // Neither undo nor redo sounds anything while it has something to do.
  QCOMPARE(table.fakes.beeper.beeps, 0);
}

void MainWindowUndoTest::itemsAreEnabledExactlyWhenTheyCanAct() {
  GameWindow table;
  QAction* undo = table.Action("メニュー元に戻す");
  QAction* redo = table.Action("メニューやり直し");
  auto expect = [&](bool canUndo, bool canRedo) {
    QCOMPARE(undo->isEnabled(), canUndo);
    QCOMPARE(redo->isEnabled(), canRedo);
  };
  // Before Start there is no game, so both items are disabled.
  expect(false, false);
  table.Start();
  expect(false, false);
  table.ClickMove(kRedWins[0]);
  expect(true, false);
  table.ClickMove(kRedWins[1]);
  Press(table, Key::Undo);
  expect(true, true);
  Press(table, Key::Undo);
  expect(false, true);
  Press(table, Key::RedoY);
  expect(true, true);
  // The history is now kRedWins[0] alone, recorded as "111"; playing a new move after it drops the
  // redone-able move.
  table.ClickMove(*ParseMove("2Um").move);  // a new move: what could be redone is gone
  expect(true, false);
  QCOMPARE(table.window.Model().History().MoveRecord(), (std::vector<std::string>{"111", "2Um"}));
  table.Start();  // a new game has no history
  expect(false, false);
}

void MainWindowUndoTest::undoingTheWinReopensTheGameAndRedoingItWinsAgain() {
  GameWindow table;
  ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  for (const Move move : kRedWins) table.ClickMove(move);
  QLabel* winner = table.Label("Label8");
  QVERIFY(winner->isVisible());
  QCOMPARE(table.fakes.records.saved.size(), std::size_t{1});
  // Kept so that the record written again when the win is redone can be compared byte for byte.
  const QByteArray record = table.fakes.records.saved.front();

  Press(table, Key::Undo);
  QVERIFY(!winner->isVisible());
  QVERIFY(!OptionsMenu(table)->isEnabled());
  QCOMPARE(table.window.State().Winner, 0);
  table.VerifyShowsState();
  QCOMPARE(table.fakes.records.saved.size(), std::size_t{1});  // DATA.txt stays as written
  // Two beeps by this point, the win's and the undo's together; the undo writes no second record.
  QCOMPARE(table.fakes.beeper.beeps, 2);

  // Redoing the winning move replays the whole win: the label shows again, two more beeps, a
  // second fanfare and a second record equal to the first.
  Press(table, Key::RedoShiftZ);
  QVERIFY(winner->isVisible());
  QCOMPARE(winner->text(), QStringLiteral("赤の勝ち！"));
  QVERIFY(OptionsMenu(table)->isEnabled());
  QCOMPARE(table.fakes.beeper.beeps, 4);
  QCOMPARE(table.fakes.player.fanfares, 2);
  QCOMPARE(table.fakes.records.saved.size(), std::size_t{2});
  QCOMPARE(table.fakes.records.saved.back(), record);

  // A different last move after the undo ends the game the ordinary way.
  Press(table, Key::Undo);
  // After the undo the game sits at move 9, one before the end of kRedWins' nine moves; this other
  // move raises the count to 10 and no winner is shown.
  table.ClickBaseCell(6, 4);
  QVERIFY(!winner->isVisible());
  QCOMPARE(table.window.State().MoveCount, 10);
}

// Before Start the window shows its design state, and none of the three keys changes it.
void MainWindowUndoTest::nothingToUndoOrRedoIsSilent() {
  GameWindow table;
  const GameState design = table.window.State();
  for (Key key : {Key::Undo, Key::RedoShiftZ, Key::RedoY}) Press(table, key);
  QCOMPARE(table.window.State(), design);
  table.Start();
  table.ClickMove(kRedWins[0]);
  // With one move played, redo has nothing to act on, and the second undo finds nothing left, so
  // the game stays at move 1 without a beep.
  Press(table, Key::RedoY);
  Press(table, Key::Undo);
  Press(table, Key::Undo);
  QCOMPARE(table.window.State().MoveCount, 1);
  table.VerifyShowsState();
  QCOMPARE(table.fakes.beeper.beeps, 0);
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::MainWindowUndoTest)
#include "main_window_undo_test.moc"
