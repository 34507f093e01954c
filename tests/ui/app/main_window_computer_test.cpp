// SPDX-License-Identifier: MIT
// Playing against the computer in the real window: its moves, its thinking on
// a worker, stopping it, the opponents dialog and the hint.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>

#include "rules/play.h"
#include "rules/visibility.h"
#include "support/controls.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/control/search_worker.h"
#include "ui/board/board_view.h"
#include "ui/widgets/board_widgets.h"
#include "ui/panel/side_panel.h"

namespace kolmaret::testing {
namespace {

// The longest wait, in milliseconds, for a computer move or hint.
constexpr int kComputerTimeoutMs = 20000;

// Sets both seats at once, since the model takes the whole Players value.
void SetPlayers(GameWindow& table, Player first, Player second) {
  Players players;
  players.Seat(1) = first;
  players.Seat(2) = second;
  table.window.Model().SetPlayers(players);
}

// Seat 1 keeps the Players default. The result is compared with what the opponents dialog leaves.
Players HumanAgainst(Player second) {
  Players players;
  players.Seat(2) = second;
  return players;
}

Player Computer(int level) { return Player::Computer(level); }

// Judged from the title alone: any title other than the plain one counts as thinking.
bool Thinking(GameWindow& table) { return table.window.windowTitle() != QStringLiteral("KOLMARET"); }

// The first SearchWorker child of the window. Callers use it without a null check, so the window
// must have one.
SearchWorker* ComputerOf(GameWindow& table) { return table.window.findChild<SearchWorker*>(); }

// The search has begun on its thread: the window's pause before it is over.
bool SearchUnderWay(GameWindow& table) { return ComputerOf(table)->Thinking() && ComputerOf(table)->Searching(); }

// Whatever a stopped search could still send has arrived: its thread has
// ended, and anything it queued for the window has been handled.
void VerifyStoppedSearchIsOver(GameWindow& table) {
  // The thread must be over before the queues are drained, or a move could still be posted after
  // them.
  QVERIFY(!ComputerOf(table)->Searching());
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// The move the hint marks on the board, if any: a ringed cell or a boxed button.
std::optional<Move> MarkedMove(GameWindow& table) {
  // A hinted placement counts only once its ring is painted: the pixel just inside the top of the
  // cell's rectangle, at its centre column, must be white. Until then nothing is reported, and the
  // callers' waits retry.
  if (const std::optional<TierCell> cell = table.Board()->Hint()) {
    // The ring is drawn round the disc: white over the frame's colour.
    const QRect rect = table.Board()->CellRect(*cell).toRect();
    if (!SameColour(table.PixelAt(QPoint(rect.center().x(), rect.top() + 1)), QColor(255, 255, 255))) return std::nullopt;
    return Move::Placement(cell->tier, cell->x, cell->y);
  }
  // Otherwise the shift arrows, then the turn buttons, are searched for a marked one, and its
  // index is mapped back to the move it plays.
  for (int index = 0; index < SidePanel::kShiftArrowCount; ++index) {
    if (Control<ClickLabel>(&table.window, QStringLiteral("Label4"), index)->Marked()) return SidePanel::ShiftArrowMove(index);
  }
  for (int index = 0; index < SidePanel::kTurnButtonCount; ++index) {
    if (Control<ClickLabel>(&table.window, QStringLiteral("Label3"), index)->Marked()) return SidePanel::TurnButtonMove(index);
  }
  return std::nullopt;
}

}  // namespace

class MainWindowComputerTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeGameAgainstLevelOneEndsAndIsRecorded();
  void startAndUndoStopTheThinkingComputer();
  void clicksDuringTheComputersTurnAreIgnoredWithoutABeep();
  void closeBoxStopsTheThinkingComputer();
  void computerAgainstComputerPlaysOnByItself();
  void undoTakesBackTheComputersReplyWithTheMoveBeforeIt();
  void opponentsDialogChoosesTheComputerAndItsLevel();
  void hintMarksALegalMoveAndNamesAProvenWin();
};

// The person plays a fixed script: the first free cell in sight, row by row.
void MainWindowComputerTest::wholeGameAgainstLevelOneEndsAndIsRecorded() {
  GameWindow table;
  SetPlayers(table, Player{}, Computer(1));
  table.Start();
  // At most 150 person turns. Each plays the first placement among the legal moves, in the order
  // LegalMoves gives them.
  for (int turn = 0; turn < 150 && table.window.State().Winner == 0; ++turn) {
    QCOMPARE(table.window.State().CurrentPlayer, 1);
    const std::vector<Move> legal = LegalMoves(table.window.State(), table.window.Model().History().Settings());
    const auto placement = std::find_if(legal.begin(), legal.end(), [](Move m) { return m.Kind() == Action::Placement; });
    QVERIFY(placement != legal.end());
    const int moveBefore = table.window.State().MoveCount;
    table.ClickMove(*placement);
    // The person's click must add exactly one move, unless it won.
    QCOMPARE(table.window.State().MoveCount == moveBefore + 1 || table.window.State().Winner != 0, true);
    // Waits for the computer's reply, or for the game to end, before the next turn.
    QTRY_VERIFY_WITH_TIMEOUT(table.window.State().Winner != 0 || table.window.State().CurrentPlayer == 1,
                             kComputerTimeoutMs);
    table.VerifyShowsState();
  }
  QVERIFY(table.window.State().Winner != 0);
  // The finished game is saved once, through the fake records.
  QCOMPARE(table.fakes.records.saved.size(), std::size_t{1});
  // The fake beeper counts exactly two beeps over the whole game.
  QCOMPARE(table.fakes.beeper.beeps, 2);
  QVERIFY(table.Label("Label8")->isVisible());
  QVERIFY(!Thinking(table));
}

// Both Start and Undo must stop a running search at once and leave the start position. The
// stopping times are only logged, not checked.
void MainWindowComputerTest::startAndUndoStopTheThinkingComputer() {
  GameWindow table;
  SetPlayers(table, Player{}, Computer(5));
  table.Start();
  const GameState start = table.window.State();

  table.ClickBaseCell(1, 1);
  QTRY_VERIFY(SearchUnderWay(table));
  QVERIFY(Thinking(table));
  QElapsedTimer stopping;
  stopping.start();
  table.Start();
  qInfo("開始 stopped the search in %lld ms", static_cast<long long>(stopping.elapsed()));
  QVERIFY(!Thinking(table));
  QCOMPARE(table.window.Controller().CurrentPhase(), GameController::Phase::PersonToMove);
  QCOMPARE(table.window.State(), start);

  table.ClickBaseCell(1, 1);
  QTRY_VERIFY(SearchUnderWay(table));
  QVERIFY(Thinking(table));
  stopping.restart();
  // Ctrl+Z undoes the person's move, the only one played, so the position is the start again.
  QTest::keyClick(&table.window, Qt::Key_Z, Qt::ControlModifier);
  qInfo("元に戻す stopped the search in %lld ms", static_cast<long long>(stopping.elapsed()));
  QVERIFY(!Thinking(table));
  QCOMPARE(table.window.Controller().CurrentPhase(), GameController::Phase::PersonToMove);
  QCOMPARE(table.window.State(), start);
  VerifyStoppedSearchIsOver(table);  // a stopped search never comes back with a move
  QCOMPARE(table.window.State(), start);
  QCOMPARE(table.fakes.beeper.beeps, 0);
}

// Checked at once after the click, without waiting for the search to begin, so the clicks below
// fall while the computer has the turn.
void MainWindowComputerTest::clicksDuringTheComputersTurnAreIgnoredWithoutABeep() {
  GameWindow table;
  SetPlayers(table, Player{}, Computer(5));
  table.Start();
  table.ClickBaseCell(1, 1);
  QVERIFY(Thinking(table));
  const GameState thinkingOver = table.window.State();
  table.ClickBaseCell(2, 1);
  // Arrow 0 is clicked too, because a shift must be ignored just as a placement is.
  table.ClickArrow(0);
  QCOMPARE(table.window.State(), thinkingOver);
  QCOMPARE(table.fakes.beeper.beeps, 0);
  // The window stays responsive: its menus still answer.
  QVERIFY(table.Action("メニュー元に戻す")->isEnabled());
}

// The computer holds seat 1, so its search starts with the game.
void MainWindowComputerTest::closeBoxStopsTheThinkingComputer() {
  GameWindow table;
  SetPlayers(table, Computer(5), Player::Human());
  table.Start();
  QTRY_VERIFY(SearchUnderWay(table));
  QVERIFY(Thinking(table));
  // close must succeed while the computer thinks, stop it and leave the controller idle, and no
  // move may be added.
  QVERIFY(table.window.close());
  QVERIFY(!Thinking(table));
  QCOMPARE(table.window.Controller().CurrentPhase(), GameController::Phase::Idle);
  VerifyStoppedSearchIsOver(table);
  QCOMPARE(table.window.State().MoveCount, 1);
}

void MainWindowComputerTest::computerAgainstComputerPlaysOnByItself() {
  GameWindow table;
  // Levels 1 and 2 hold both seats, so no click is needed for play to go on.
  SetPlayers(table, Computer(1), Computer(2));
  table.Start();
  QTRY_VERIFY_WITH_TIMEOUT(table.window.State().MoveCount >= 4 || table.window.State().Winner != 0,
                           kComputerTimeoutMs);
  table.VerifyShowsState();
  table.Start();  // a new game between two computers starts over by itself too
  QCOMPARE(table.window.State().MoveCount, 1);
  QTRY_VERIFY_WITH_TIMEOUT(table.window.State().MoveCount >= 2, kComputerTimeoutMs);
  QCOMPARE(table.fakes.beeper.beeps, 0);
}

// After the computer's reply, one Ctrl+Z returns to the start by taking both moves back, and
// Ctrl+Y brings both back again. The last-move mark follows each step.
void MainWindowComputerTest::undoTakesBackTheComputersReplyWithTheMoveBeforeIt() {
  GameWindow table;
  SetPlayers(table, Player{}, Computer(1));
  table.Start();
  const GameState start = table.window.State();
  table.ClickBaseCell(1, 1);
  QTRY_COMPARE_WITH_TIMEOUT(table.window.State().MoveCount, 3, kComputerTimeoutMs);
  const GameState afterReply = table.window.State();
  // The computer's reply is marked as a person's move is.
  const Move reply = table.window.Model().History().PlayedMoves().back();
  QVERIFY(table.Board()->Marks().lastMove == reply);

  QTest::keyClick(&table.window, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(table.window.State(), start);
  QVERIFY(!Thinking(table));
  QVERIFY(!table.Board()->Marks().lastMove.has_value());
  QTest::keyClick(&table.window, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(table.window.State(), afterReply);
  QVERIFY(!Thinking(table));
  QVERIFY(table.Board()->Marks().lastMove == reply);
}

void MainWindowComputerTest::opponentsDialogChoosesTheComputerAndItsLevel() {
  GameWindow table;
  // WhenModalShows runs this on the dialog that the trigger below opens.
  WhenModalShows([](QWidget* shown) {
    QCOMPARE(shown->objectName(), QStringLiteral("Form5"));
    VerifyCloseBoxOnly(shown);
    auto* computer = Control<QRadioButton>(shown, QStringLiteral("Option4"));
    auto* level = Control<QComboBox>(shown, QStringLiteral("Combo2"));
    // Option1 and Option3 start checked, and the level list stays disabled until Option4 is
    // clicked.
    QVERIFY(Control<QRadioButton>(shown, QStringLiteral("Option1"))->isChecked());
    QVERIFY(Control<QRadioButton>(shown, QStringLiteral("Option3"))->isChecked());
    QVERIFY(!level->isEnabled());
    Click(computer, QPoint(computer->width() / 4, computer->height() / 2));
    QVERIFY(level->isEnabled());
    // Index 1 becomes level 2, as the comparison after the dialog shows.
    level->setCurrentIndex(1);
    Click(Control<QPushButton>(shown, QStringLiteral("Command1")));
  });
  table.Action("メニュー対戦相手")->trigger();
  QCOMPARE(table.window.Model().GetPlayers(), HumanAgainst(Computer(2)));

  // Option3 is no longer checked after the change above. Clicking it and then closing with the
  // close box must leave the players as they were.
  WhenModalShows([](QWidget* shown) {
    auto* human = Control<QRadioButton>(shown, QStringLiteral("Option3"));
    QVERIFY(!human->isChecked());
    Click(human, QPoint(human->width() / 4, human->height() / 2));
    shown->close();  // the close box cancels
  });
  table.Action("メニュー対戦相手")->trigger();
  QCOMPARE(table.window.Model().GetPlayers(), HumanAgainst(Computer(2)));
}

void MainWindowComputerTest::hintMarksALegalMoveAndNamesAProvenWin() {
  GameWindow table;
  // Hint is disabled until a game starts.
  QVERIFY(!table.Action("メニューヒント")->isEnabled());
  table.Start();
  QTest::keyClick(&table.window, Qt::Key_H);
  // Waits until the hint is painted, then checks that it is one of the legal moves.
  QTRY_VERIFY_WITH_TIMEOUT(MarkedMove(table).has_value(), kComputerTimeoutMs);
  const std::vector<Move> legal = LegalMoves(table.window.State(), table.window.Model().History().Settings());
  QVERIFY(std::find(legal.begin(), legal.end(), *MarkedMove(table)) != legal.end());

  // Red has four on the top row: the hint is the fifth, a proven win.
  for (const char* notation : {"111", "311", "121", "321", "131", "331", "141", "341"}) {
    table.ClickMove(*ParseMove(notation).move);
  }
  QVERIFY(!MarkedMove(table).has_value());  // a move clears the last hint
  QTest::keyClick(&table.window, Qt::Key_H);
  QTRY_VERIFY_WITH_TIMEOUT(MarkedMove(table).has_value(), kComputerTimeoutMs);
  QCOMPARE(MarkedMove(table)->Notation(), std::string("151"));
  // The hint line must be shown and must say that the move wins.
  QLabel* line = Control<QLabel>(&table.window, QStringLiteral("HintLine"));
  QVERIFY(line->isVisible());
  QCOMPARE(line->text(), QStringLiteral("この手で勝てます。"));
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::MainWindowComputerTest)
#include "main_window_computer_test.moc"
