// SPDX-License-Identifier: MIT
// Whole games by keys alone: the cursor, the tier keys, the focus and the Tab order.
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "support/controls.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/board/board_view.h"
#include "ui/panel/side_panel.h"
#include "ui/widgets/board_widgets.h"

namespace kolmaret::testing {
namespace {

// A window with the keyboard's focus where a player would have it.
void Activate(GameWindow& table) {
  table.window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&table.window));
}

void Start(GameWindow& table, Layout layout, Rotation rotation) {
  ChangeSettings(table.window, [&](GameSetup& next) {
    next.StartLayout = layout;
    next.RotationRule = rotation;
  });
  Activate(table);
  table.Start();
}

// A key pressed on whatever has the focus, as a player presses it.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = QApplication::focusWidget();
  QVERIFY(focused != nullptr);
  QTest::keyClick(focused, key, modifiers);
}

// The keys that make `move` on the board: arrows to the base cell the move's
// cell lies over and Enter; or the tier's number and Shift with an arrow, or
// [ and ] for a turn.
void Key(GameWindow& table, Move move) {
  BoardView* board = table.Board();
  QCOMPARE(QApplication::focusWidget(), board);
  switch (move.Kind()) {
    case Action::Placement: {
      const BaseCell target = BaseCellOf(table.window.State(), {move.Tier(), move.X(), move.Y()});
      while (board->Cursor().column < target.column) Press(Qt::Key_Right);
      while (board->Cursor().column > target.column) Press(Qt::Key_Left);
      while (board->Cursor().row < target.row) Press(Qt::Key_Down);
      while (board->Cursor().row > target.row) Press(Qt::Key_Up);
      Press(Qt::Key_Return);
      return;
    }
    case Action::Shift: {
      Press(static_cast<Qt::Key>(Qt::Key_0 + move.Tier()));
      static constexpr std::array<Qt::Key, 4> kArrows{Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down};
      Press(kArrows[static_cast<std::size_t>(static_cast<int>(move.ShiftDir()) - 1)], Qt::ShiftModifier);
      return;
    }
    case Action::Rotation:
      Press(static_cast<Qt::Key>(Qt::Key_0 + move.Tier()));
      Press(move.RotateDir() == RotateDirection::Left ? Qt::Key_BracketLeft : Qt::Key_BracketRight);
      return;
    case Action::None:
      return;
  }
}

// Moves from their notations, for the tables of cases.
using Notations = QList<QByteArray>;
std::vector<Move> Moves(const Notations& notations) {
  std::vector<Move> moves;
  for (const QByteArray& notation : notations) moves.push_back(*ParseMove(notation.toStdString()).move);
  return moves;
}

QImage BoardPixels(GameWindow& table) {
  table.Board()->FinishAnimation();
  return table.Snapshot();
}

}  // namespace

class MainWindowKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeGameByKeysRecordsAsByClicks_data();
  void wholeGameByKeysRecordsAsByClicks();
  void cursorStopsAtTheEdges();
  void refusedKeyedMoveBeepsAsItsClickDoes_data();
  void refusedKeyedMoveBeepsAsItsClickDoes();
  void keysDuringTheComputersTurnAreIgnoredWithoutABeep();
  void tabVisitsBoardThenArrowsThenTurnButtons();
  void spacePressesTheFocusedButton();
  void focusShowsOnlyOnceTheKeyboardIsUsed();
  void tierKeysShowTheChosenTierUntilEscape();
};

void MainWindowKeyboardTest::wholeGameByKeysRecordsAsByClicks_data() {
  QTest::addColumn<Layout>("layout");
  QTest::addColumn<Rotation>("rotation");
  QTest::addColumn<Notations>("notations");
  QTest::newRow("fig. A, turning") << Layout::FigA << Rotation::Allowed << Notations{"111", "3Rm", "121", "2Rr", "131", "166", "141", "165", "151"};
  QTest::newRow("fig. A, no turning")
      << Layout::FigA << Rotation::NotAllowed << Notations{"111", "3Rm", "121", "2Rm", "131", "166", "141", "165", "151"};
  QTest::newRow("fig. B, turning")
      << Layout::FigB << Rotation::Allowed << Notations{"111", "5Rm", "121", "4Lr", "131", "255", "141", "2Rr", "151"};
  QTest::newRow("fig. B, no turning")
      << Layout::FigB << Rotation::NotAllowed << Notations{"111", "5Rm", "121", "4Lm", "131", "255", "141", "254", "151"};
}

void MainWindowKeyboardTest::wholeGameByKeysRecordsAsByClicks() {
  QFETCH(Layout, layout);
  QFETCH(Rotation, rotation);
  QFETCH(Notations, notations);
  const std::vector<Move> moves = Moves(notations);
  QByteArray clicked;
  {
    GameWindow table;
    Start(table, layout, rotation);
    for (const Move move : moves) table.ClickMove(move);
    QVERIFY(table.window.State().Winner != 0);
    QCOMPARE(table.fakes.records.saved.size(), std::size_t{1});
    clicked = table.fakes.records.saved.front();
  }
  GameWindow table;
  Start(table, layout, rotation);
  for (const Move move : moves) {
    Key(table, move);
    if (QTest::currentTestFailed()) return;
  }
  QVERIFY(table.window.State().Winner != 0);
  QCOMPARE(table.fakes.beeper.beeps, 2);  // the win's, and nothing refused
  QCOMPARE(table.fakes.records.saved.size(), std::size_t{1});
  QCOMPARE(table.fakes.records.saved.front(), clicked);
}

void MainWindowKeyboardTest::cursorStopsAtTheEdges() {
  GameWindow table;
  Start(table, Layout::FigA, Rotation::NotAllowed);
  BoardView* board = table.Board();
  const GameState started = table.window.State();
  QSignalSpy moved(board, &BoardView::cursorMoved);
  for (int step = 0; step < kBaseSide + 2; ++step) {
    Press(Qt::Key_Left);
    Press(Qt::Key_Up);
  }
  QCOMPARE(board->Cursor(), (BaseCell{1, 1}));
  QCOMPARE(moved.count(), 0);
  for (int step = 0; step < kBaseSide + 2; ++step) Press(Qt::Key_Right);
  QCOMPARE(board->Cursor(), (BaseCell{kBaseSide, 1}));
  for (int step = 0; step < kBaseSide + 2; ++step) Press(Qt::Key_Down);
  QCOMPARE(board->Cursor(), (BaseCell{kBaseSide, kBaseSide}));
  // Each step inside the grid is reported once; none past an edge.
  QCOMPARE(moved.count(), 2 * (kBaseSide - 1));
  QCOMPARE(moved.last().at(0).value<BaseCell>(), (BaseCell{kBaseSide, kBaseSide}));
  QCOMPARE(table.fakes.beeper.beeps, 0);
  QCOMPARE(table.window.State(), started);
}

void MainWindowKeyboardTest::refusedKeyedMoveBeepsAsItsClickDoes_data() {
  QTest::addColumn<Rotation>("rotation");
  QTest::addColumn<Notations>("before");
  QTest::addColumn<QByteArray>("notation");
  QTest::addColumn<int>("beeps");
  QTest::newRow("placement on a disc") << Rotation::NotAllowed << Notations{"111"} << QByteArray("111") << 1;
  QTest::newRow("shift of the tier just shifted")
      << Rotation::NotAllowed << Notations{"111", "3Rm"} << QByteArray("3Lm") << 1;
  QTest::newRow("turn of the tier just shifted")
      << Rotation::Allowed << Notations{"111", "3Rm"} << QByteArray("3Lr") << 1;
  // Without turning there is no button: the key does nothing at all.
  QTest::newRow("turn in a game without turning") << Rotation::NotAllowed << Notations{"111"} << QByteArray("3Lr")
                                                  << 0;
}

void MainWindowKeyboardTest::refusedKeyedMoveBeepsAsItsClickDoes() {
  QFETCH(Rotation, rotation);
  QFETCH(Notations, before);
  QFETCH(QByteArray, notation);
  const Move refused = Moves({notation}).front();
  QFETCH(int, beeps);
  GameWindow table;
  Start(table, Layout::FigA, rotation);
  table.PlayAll(Moves(before));
  const GameState position = table.window.State();
  table.ClickMove(refused);
  QCOMPARE(table.fakes.beeper.beeps, beeps);
  Key(table, refused);
  QCOMPARE(table.fakes.beeper.beeps, 2 * beeps);
  QCOMPARE(table.window.State(), position);
}

void MainWindowKeyboardTest::keysDuringTheComputersTurnAreIgnoredWithoutABeep() {
  GameWindow table;
  Players players;
  players.Seat(2) = Player::Computer(5);
  table.window.Model().SetPlayers(players);
  Start(table, Layout::FigA, Rotation::Allowed);
  Key(table, Moves({"111"}).front());
  QVERIFY(table.window.Controller().Thinking());
  const GameState thinking = table.window.State();
  for (const Move move : Moves({"121", "3Rm", "2Lr"})) Key(table, move);
  Press(Qt::Key_Space);
  QCOMPARE(table.window.State(), thinking);
  QCOMPARE(table.fakes.beeper.beeps, 0);
}

void MainWindowKeyboardTest::tabVisitsBoardThenArrowsThenTurnButtons() {
  GameWindow table;
  Start(table, Layout::FigA, Rotation::Allowed);
  QCOMPARE(QApplication::focusWidget(), table.Board());
  for (int index = 0; index < SidePanel::kShiftArrowCount; ++index) {
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), table.Label("Label4", index));
  }
  for (int index = 0; index < SidePanel::kTurnButtonCount; ++index) {
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), table.Label("Label3", index));
  }
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), table.Label("Label3", SidePanel::kTurnButtonCount - 2));

  // Without turning, the hidden turn buttons are passed over: from the last
  // arrow Tab comes back round to the board.
  Start(table, Layout::FigA, Rotation::NotAllowed);
  QCOMPARE(QApplication::focusWidget(), table.Board());
  for (int index = 0; index <= SidePanel::kShiftArrowCount; ++index) Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), table.Board());
}

void MainWindowKeyboardTest::spacePressesTheFocusedButton() {
  GameWindow table;
  Start(table, Layout::FigA, Rotation::Allowed);
  table.PlayAll(Notated({"111"}));
  // Arrow 6 shifts tier 3 right, turn button 0 turns tier 2 left.
  for (int step = 0; step <= 6; ++step) Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), table.Label("Label4", 6));
  Press(Qt::Key_Space);
  QCOMPARE(table.window.Model().History().PlayedMoves().size(), std::size_t{2});
  QCOMPARE(table.window.State().TierX(3), 2);
  table.ClickBaseCell(2, 1);  // the click brings the focus back to the board
  for (int step = 0; step <= SidePanel::kShiftArrowCount; ++step) Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), table.Label("Label3", 0));
  Press(Qt::Key_Space);
  QCOMPARE(table.window.Model().History().PlayedMoves().size(), std::size_t{4});
  QCOMPARE(table.window.Model().History().PlayedMoves().back(), SidePanel::TurnButtonMove(0));
  QCOMPARE(table.fakes.beeper.beeps, 0);
}

void MainWindowKeyboardTest::focusShowsOnlyOnceTheKeyboardIsUsed() {
  GameWindow table;
  Start(table, Layout::FigA, Rotation::Allowed);
  BoardView* board = table.Board();
  QCOMPARE(QApplication::focusWidget(), board);
  // A game by the mouse alone: the board and the panel look as they do
  // when nothing has the focus.
  for (const Move move : kRedWins) table.ClickMove(move);
  QVERIFY(table.window.State().Winner != 0);
  QVERIFY(board->hasFocus());
  QVERIFY(!board->FocusShown());
  const QImage mouseOnly = BoardPixels(table);
  const QImage panelMouseOnly = table.window.grab().toImage();
  board->clearFocus();
  QCOMPARE(BoardPixels(table), mouseOnly);
  QCOMPARE(table.window.grab().toImage(), panelMouseOnly);

  // Focus given by the program at a game's start shows nothing either.
  table.Start();
  const QImage started = BoardPixels(table);
  QVERIFY(board->hasFocus());
  board->clearFocus();
  QCOMPARE(BoardPixels(table), started);
  board->setFocus(Qt::OtherFocusReason);

  // The first arrow shows the cursor; a click on the board hides it again.
  Press(Qt::Key_Right);
  QVERIFY(board->FocusShown());
  const QImage cursor = BoardPixels(table);
  QVERIFY(cursor != started);
  const QRect ring = board->CellRect(VisibleCell(table.window.State(), board->Cursor())).toAlignedRect();
  QVERIFY(cursor.copy(ring) != started.copy(ring));
  // The disc itself, inside its inner two thirds, is left alone.
  const QRect inner(ring.center() - QPoint(ring.width() / 3, ring.height() / 3), ring.size() * 2 / 3);
  QCOMPARE(cursor.copy(inner), started.copy(inner));
  Click(board, QPoint(2, 2));  // the board's margin, no cell
  QVERIFY(!board->FocusShown());
  QCOMPARE(BoardPixels(table), started);
  QVERIFY(table.window.Model().History().PlayedMoves().empty());

  // Tab shows the focus at once: the arrow's frame, and back on the board
  // its cursor.
  QLabel* arrow = table.Label("Label4", 0);
  const QImage arrowPlain = arrow->grab().toImage();
  Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), arrow);
  QVERIFY(arrow->grab().toImage() != arrowPlain);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  QVERIFY(board->FocusShown());
  QCOMPARE(BoardPixels(table), cursor);
  QCOMPARE(arrow->grab().toImage(), arrowPlain);
}

void MainWindowKeyboardTest::tierKeysShowTheChosenTierUntilEscape() {
  GameWindow table;
  Start(table, Layout::FigA, Rotation::Allowed);
  BoardView* board = table.Board();
  Press(Qt::Key_Right);
  Press(Qt::Key_Left);
  const QImage none = BoardPixels(table);
  for (int tier = kFirstMovableTier; tier <= kTierCount; ++tier) {
    Press(static_cast<Qt::Key>(Qt::Key_0 + tier));
    QCOMPARE(board->SelectedTier(), tier);
    const QImage chosen = BoardPixels(table);
    const QRect frame = board->FrameRect(tier).toAlignedRect();
    // The outline lies round the frame's edge; the tier's inside is as it was.
    QVERIFY(chosen != none);
    const QRect inside = frame.adjusted(frame.width() / 4, frame.height() / 4, -frame.width() / 4, -frame.height() / 4);
    QCOMPARE(chosen.copy(inside), none.copy(inside));
  }
  Press(Qt::Key_Escape);
  QCOMPARE(board->SelectedTier(), 0);
  QCOMPARE(BoardPixels(table), none);
  // With no tier chosen, Shift with an arrow and [ make no move.
  Press(Qt::Key_Up, Qt::ShiftModifier);
  Press(Qt::Key_BracketLeft);
  QVERIFY(table.window.Model().History().PlayedMoves().empty());
  QCOMPARE(table.fakes.beeper.beeps, 0);
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::MainWindowKeyboardTest)
#include "main_window_keyboard_test.moc"
