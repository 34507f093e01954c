// SPDX-License-Identifier: MIT
// The game beyond one run of the program: the kept game and 続きから, saving
// and opening game files and records, bad files, and the move list.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

#include "record/record_file.h"
#include "support/controls.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/board/board_view.h"
#include "ui/widgets/board_widgets.h"
#include "ui/dialogs/move_list_window.h"
#include "ui/storage/game_file.h"

namespace kolmaret::testing {
namespace {

// Builds the text the kept-game store should hold for the window's current history and players;
// the tests compare the store's bytes with it after each change.
QByteArray KeptBytes(GameWindow& table) { return SaveGameText(table.window.Model().History(), table.window.Model().GetPlayers()); }

// Answers the next message box with its standard button `button`.
void AnswerNextQuestion(QMessageBox::StandardButton button) {
  // Clicks the given standard button on the next modal, assumed to be a QMessageBox, so the
  // question is answered without a person.
  WhenModalShows([button](QWidget* dialog) { qobject_cast<QMessageBox*>(dialog)->button(button)->click(); });
}

// Notes how many games the store had kept whenever a widget paints.
class PaintWatcher : public QObject {
 public:
  // The store is held by reference, so it must outlive the watcher; here both live in the same
  // test function.
  explicit PaintWatcher(const MemoryGameStore& store) : store_(store) {}
  std::vector<int> writesAtPaint;

 protected:
  // Records the store's write count at each paint and returns false, so the paint still reaches
  // the widget.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) writesAtPaint.push_back(store_.writes);
    return false;
  }

 private:
  const MemoryGameStore& store_;
};

}  // namespace

class MainWindowFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void keptGameFollowsMovesUndoAndRedoAfterTheBoardIsDrawn();
  void resumeTakesUpTheKeptGameExactly();
  void gameThatCannotBeKeptIsReportedOnceAndPlayGoesOn();
  void damagedKeptGameIsReportedOnceAndSetAside();
  void saveAndOpenRoundTripThroughTheMenu();
  void recordThatFitsBothLayoutsAsksWhichOne_data();
  void recordThatFitsBothLayoutsAsksWhichOne();
  void openingOverAGameUnderWayAsksFirst();
  void badFileIsReportedAndLeavesTheGameUntouched_data();
  void badFileIsReportedAndLeavesTheGameUntouched();
  void moveListFollowsTheGameAndGoesToAClickedRow();

 private:
  // One temporary folder is shared by every test function and data row in the class, so a file may
  // be left behind by an earlier case.
  QTemporaryDir folder_;
};

void MainWindowFilesTest::keptGameFollowsMovesUndoAndRedoAfterTheBoardIsDrawn() {
  GameWindow table;
  ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  // Lets queued work run, so any keeping that a start might cause would have happened before the
  // count is checked.
  QApplication::processEvents();
  QCOMPARE(table.fakes.games.writes, 0);  // a start alone keeps nothing: the last run's game stays on offer

  PaintWatcher watcher(table.fakes.games);
  table.Board()->installEventFilter(&watcher);
  table.ClickBaseCell(1, 1);
  // Right after the click nothing is kept yet; the write only happens once events are processed.
  QCOMPARE(table.fakes.games.writes, 0);
  QApplication::processEvents();
  QVERIFY(!watcher.writesAtPaint.empty());
  // The first paint saw zero writes, so the board shows the move before the game is written to the
  // store.
  QCOMPARE(watcher.writesAtPaint.front(), 0);  // the cell painted before the game was kept
  QCOMPARE(table.fakes.games.writes, 1);
  QCOMPARE(*table.fakes.games.bytes, KeptBytes(table));

  QTest::keyClick(&table.window, Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  QCOMPARE(*table.fakes.games.bytes, KeptBytes(table));
  // The undone move is still held for redo, and the store holds that state too, as the comparison
  // above checks.
  QVERIFY(table.window.Model().History().CanRedo());
  QTest::keyClick(&table.window, Qt::Key_Y, Qt::ControlModifier);
  QApplication::processEvents();
  QCOMPARE(*table.fakes.games.bytes, KeptBytes(table));

  // Plays kRedWins from its second move, taking the click on cell 1,1 as its first.
  table.PlayAll(std::vector<Move>(kRedWins.begin() + 1, kRedWins.end()));
  QVERIFY(table.window.State().Winner != 0);
  QApplication::processEvents();
  // After a win the store holds no bytes at all, not just an old game.
  QVERIFY(!table.fakes.games.bytes);  // a won game is not offered again
  QTest::keyClick(&table.window, Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  QCOMPARE(*table.fakes.games.bytes, KeptBytes(table));  // taking the win back reopens the game
}

void MainWindowFilesTest::resumeTakesUpTheKeptGameExactly() {
  GameWindow table;
  ChangeSettings(table.window, [](GameSetup& next) {
    next.StartLayout = Layout::FigB;
    next.RotationRule = Rotation::Allowed;
    next.PlayerColour(1) = 5;
    next.PlayerColour(2) = 6;
  });
  table.Start();
  // Four moves are played; the undo below takes back two of them, the person's move and the
  // computer's reply, leaving 2.
  table.PlayAll(std::vector<Move>(kFitsBoth.begin(), kFitsBoth.begin() + 4));
  // Blue's moves were a person's; the computer takes its seat from here.
  Players players;
  players.Seat(2) = Player::Computer(3);
  table.window.Controller().SetPlayers(players);
  table.window.OnUndo();  // the person's move goes back with the computer's reply
  QApplication::processEvents();
  QCOMPARE(table.window.Model().History().Played(), std::size_t{2});
  QVERIFY(table.fakes.games.bytes.has_value());
  // Resume stays disabled in the window whose game is still under way.
  QVERIFY(!table.Action("メニュー続きから")->isEnabled());

  // A second window built over the same stored bytes stands for the next run of the program.
  GameWindow next(table.fakes.games.bytes);
  QVERIFY(!next.window.State().GameOn);  // the program opens in the design, resuming nothing by itself
  QAction* resume = next.Action("メニュー続きから");
  QCOMPARE(resume->text(), QStringLiteral("続きから(&C)"));
  QVERIFY(resume->isEnabled());
  resume->trigger();
  QVERIFY(next.window.Model().History() == table.window.Model().History());
  QVERIFY(next.window.Model().GetPlayers() == players);
  QVERIFY(next.window.Settings() == table.window.Settings());
  // The two undone moves come back as redoable, so resuming restores the redo part as well.
  QVERIFY(next.window.Model().History().CanRedo());
  next.VerifyShowsState();
  QVERIFY(!resume->isEnabled());
  QVERIFY(next.fakes.notifier.messages.isEmpty());
}

void MainWindowFilesTest::gameThatCannotBeKeptIsReportedOnceAndPlayGoesOn() {
  GameWindow table;
  // With a failure message set, every write to the store fails.
  table.fakes.games.failure = QStringLiteral("ディスクがいっぱいです。");
  table.Start();
  table.PlayAll(std::vector<Move>(kRedWins.begin(), kRedWins.begin() + 2));
  QApplication::processEvents();
  table.Play(kRedWins[2]);
  QApplication::processEvents();
  QCOMPARE(table.fakes.games.writes, 2);
  // Two writes failed, yet only one message was shown: a repeated failure is reported once.
  QCOMPARE(table.fakes.notifier.messages.size(), 1);
  QVERIFY(table.fakes.notifier.messages.front().contains(table.fakes.games.failure));
  // The failures did not stop play: all three moves stand.
  QCOMPARE(table.window.Model().History().Played(), std::size_t{3});
}

void MainWindowFilesTest::damagedKeptGameIsReportedOnceAndSetAside() {
  // Bytes cut off in the middle of the moves list, so they cannot be read as a game.
  const QByteArray damaged = QByteArrayLiteral("{\"format\": \"kolmaret-game\", \"version\": 1, \"moves\": [\"1");
  GameWindow table(damaged);
  QCOMPARE(table.fakes.notifier.messages.size(), 1);
  QVERIFY2(table.fakes.notifier.messages.front().contains(QStringLiteral("autosave.kolmaret")),
           qPrintable(table.fakes.notifier.messages.front()));
  // The damaged bytes are set aside exactly as they were read.
  QCOMPARE(table.fakes.games.setAside, std::vector<QByteArray>{damaged});
  QVERIFY(!table.Action("メニュー続きから")->isEnabled());
  QVERIFY(!table.window.State().GameOn);

  // A second run over whatever the store now holds shows no message, so the damaged game is not
  // reported again.
  GameWindow again(table.fakes.games.bytes);
  QVERIFY(again.fakes.notifier.messages.isEmpty());
}

void MainWindowFilesTest::saveAndOpenRoundTripThroughTheMenu() {
  GameWindow table;
  QVERIFY(!table.Action("メニュー保存")->isEnabled());  // nothing to save before a game
  ChangeSettings(table.window, [](GameSetup& next) {
    next.RotationRule = Rotation::Allowed;
    next.PlayerColour(1) = 8;
  });
  table.Start();
  table.PlayAll(std::vector<Move>(kRedWins.begin(), kRedWins.begin() + 5));
  // Five moves, then one undo, so the saved game also carries a redoable move.
  table.window.OnUndo();
  table.fakes.files.answers = {folder_.filePath(QStringLiteral("round"))};
  QTest::keyClick(&table.window, Qt::Key_S, Qt::ControlModifier);
  // The answer had no suffix; saving adds ".kolmaret".
  const QString saved = folder_.filePath(QStringLiteral("round.kolmaret"));
  QVERIFY(QFile::exists(saved));

  GameWindow other;
  other.fakes.files.answers = {saved};
  // Ctrl+O takes its path from the fake file dialog's queued answer.
  QTest::keyClick(&other.window, Qt::Key_O, Qt::ControlModifier);
  QVERIFY(other.window.Model().History() == table.window.Model().History());
  QVERIFY(other.window.Model().GetPlayers() == table.window.Model().GetPlayers());
  other.VerifyShowsState();
  QVERIFY(other.fakes.notifier.messages.isEmpty());
  QApplication::processEvents();
  // The opened game also replaces what the store keeps.
  QCOMPARE(*other.fakes.games.bytes, KeptBytes(other));  // the opened game is the one under way now
}

void MainWindowFilesTest::recordThatFitsBothLayoutsAsksWhichOne_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<Layout>("layout");
  // Each row gives the caption of the button to click and the layout that choice must produce.
  QTest::newRow("fig. A") << QStringLiteral("図A") << Layout::FigA;
  QTest::newRow("fig. B") << QStringLiteral("図B") << Layout::FigB;
}

void MainWindowFilesTest::recordThatFitsBothLayoutsAsksWhichOne() {
  QFETCH(QString, button);
  QFETCH(Layout, layout);
  const QString path = folder_.filePath(QStringLiteral("DATA.txt"));
  // kFitsBoth's moves are legal on both layouts, so opening this record has to ask which one is
  // meant.
  WriteFile(path, QByteArray::fromStdString(RecordFileText(kFitsBoth)));
  GameWindow table;
  table.fakes.files.answers = {path};
  // Clicks the button whose caption is this row's.
  WhenModalShows([button](QWidget* dialog) { Control<QPushButton>(dialog, button)->click(); });
  table.Action("メニュー開く")->trigger();

  const Game& game = table.window.Model().History();
  QCOMPARE(game.Settings().StartLayout, layout);
  QCOMPARE(game.Played(), kFitsBoth.size());
  // kFitsBoth ends in a win, so the record opens on a finished game.
  QVERIFY(table.window.State().Winner != 0);
  table.VerifyShowsState();
  // Opening a won record is quiet: no beeps, no sound, no new record.
  QCOMPARE(table.fakes.beeper.beeps, 0);
  QVERIFY(table.fakes.records.saved.empty());
  QCOMPARE(table.fakes.player.fanfares, 0);

  // The question took the activation away; the main window has to be active again for Ctrl+Z to
  // reach it.
  table.window.activateWindow();  // back from the question
  QVERIFY(QTest::qWaitForWindowActive(&table.window));
  QTest::keyClick(&table.window, Qt::Key_Z, Qt::ControlModifier);
  // Undo works on the opened record: the winning move goes back and no winner remains.
  QCOMPARE(game.Played(), kFitsBoth.size() - 1);
  QCOMPARE(table.window.State().Winner, 0);
  table.VerifyShowsState();
}

void MainWindowFilesTest::openingOverAGameUnderWayAsksFirst() {
  Game elsewhere;
  elsewhere.Start(GameSetup{});
  for (Move move : kFitsBoth) elsewhere.Play(move);
  const QString path = folder_.filePath(QStringLiteral("elsewhere.kolmaret"));
  // The test expects WriteGameFile to report nothing, meaning the file was written.
  QVERIFY(!WriteGameFile(path, elsewhere, Players{}));

  GameWindow table;
  table.Start();
  table.PlayAll(std::vector<Move>(kRedWins.begin(), kRedWins.begin() + 2));
  const Game before = table.window.Model().History();
  AnswerNextQuestion(QMessageBox::No);
  // Answering No cancels the open: OpenFile returns false and the game is not touched.
  QVERIFY(!table.window.OpenFile(path));
  QVERIFY(table.window.Model().History() == before);

  AnswerNextQuestion(QMessageBox::Yes);
  QVERIFY(table.window.OpenFile(path));
  QVERIFY(table.window.Model().History() == elsewhere);
}

void MainWindowFilesTest::badFileIsReportedAndLeavesTheGameUntouched_data() {
  QTest::addColumn<QString>("name");
  // A null array means the file is not written at all.
  QTest::addColumn<QByteArray>("bytes");  // null: no such file
  QTest::addColumn<QString>("says");      // part of the message
  const QByteArray record = QByteArray::fromStdString(RecordFileText(kFitsBoth));
  QTest::newRow("missing") << "gone.kolmaret" << QByteArray() << "ファイルが見つかりません。";
  QTest::newRow("binary") << "noise.kolmaret" << QByteArray("\x01\x02\x03", 3)
                          << "このファイルの1行目にはテキスト以外のデータが含まれているため、読み込めません。";
  QTest::newRow("text of another program") << "notes.txt" << QByteArray("hello\n") << "記録ファイル";
  QTest::newRow("game file named otherwise") << "notes.kolmaret" << QByteArray("hello\n") << "ゲームファイル";
  // The first 20 bytes of a fresh window's kept text; the temporary window exists only to produce
  // them.
  QTest::newRow("game file cut short") << "cut.kolmaret" << KeptBytes(*std::make_unique<GameWindow>()).left(20)
                                       << "ゲームファイルが途中で切れています（2行目まで）。";
  QTest::newRow("record with an illegal move")
      << "DATA.txt" << QByteArray(record).replace("\"511\"", "\"111\"") << "記録ファイル";
}

void MainWindowFilesTest::badFileIsReportedAndLeavesTheGameUntouched() {
  QFETCH(QString, name);
  QFETCH(QByteArray, bytes);
  QFETCH(QString, says);
  QVERIFY(!says.isEmpty());  // an empty part would match any message
  const QString path = folder_.filePath(name);
  // The shared folder may still hold a file from an earlier row, so it is removed first; for the
  // missing row that leaves no file at all.
  QFile::remove(path);
  if (!bytes.isNull()) WriteFile(path, bytes);

  GameWindow table;
  table.Start();
  table.PlayAll(std::vector<Move>(kRedWins.begin(), kRedWins.begin() + 3));
  const Game before = table.window.Model().History();
  table.fakes.files.answers = {path};
  table.Action("メニュー開く")->trigger();
  // Exactly one message is shown, and it must name the file by its native path as well as the
  // row's part.
  QCOMPARE(table.fakes.notifier.messages.size(), 1);
  const QString message = table.fakes.notifier.messages.front();
  QVERIFY2(message.contains(QDir::toNativeSeparators(path)) && message.contains(says), qPrintable(message));
  QVERIFY(table.window.Model().History() == before);
  table.VerifyShowsState();
}

void MainWindowFilesTest::moveListFollowsTheGameAndGoesToAClickedRow() {
  GameWindow table;
  ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  table.PlayAll(std::vector<Move>(kRedWins.begin(), kRedWins.begin() + 4));
  QTest::keyClick(&table.window, Qt::Key_G, Qt::AltModifier);
  table.Action("メニュー棋譜")->trigger();
  MoveListWindow* list = table.window.MoveList();
  QVERIFY(list != nullptr && list->isVisible());
  // The list window opens beside the main window, not over it.
  QVERIFY(!list->frameGeometry().intersects(table.window.frameGeometry()));

  QTableWidget* rows = list->Table();
  const auto text = [rows](int row, int column) { return rows->item(row, column)->text(); };
  QCOMPARE(rows->rowCount(), 4);
  const QStringList expected[] = {{"1", "赤", "111", "1-1 第1段 に置く"},
                                  {"2", "青", "3Rm", "第3段を右へ移動"},
                                  {"3", "赤", "121", "2-1 第1段 に置く"},
                                  {"4", "青", "2Rr", "第2段を右へ回転"}};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) QCOMPARE(text(row, column), expected[row][column]);
  }
  // The current row follows the last played move: four moves, so row 3.
  QCOMPARE(rows->currentRow(), 3);

  QTest::keyClick(&table.window, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(rows->rowCount(), 4);  // the undone move stays, to be redone
  // After the undo all four rows stay, and the selection moves to row 2, the move now current.
  QCOMPARE(rows->selectionModel()->selectedRows().front().row(), 2);

  // Clicking row 0 takes the game back to one played move.
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(0, 3)).center());
  QCOMPARE(table.window.Model().History().Played(), std::size_t{1});
  table.VerifyShowsState();
  QCOMPARE(rows->selectionModel()->selectedRows().front().row(), 0);

  // Row 1 held 3Rm; playing 121 there instead drops every later row, leaving two rows with 121
  // second.
  table.Play(kRedWins[2]);  // not the move that was there: the rest of the list goes
  QCOMPARE(rows->rowCount(), 2);
  QCOMPARE(text(1, 2), QStringLiteral("121"));
}

}  // namespace kolmaret::testing

// Defines the test program's main for this test class.
KOLMARET_QTEST_MAIN(kolmaret::testing::MainWindowFilesTest)
#include "main_window_files_test.moc"
