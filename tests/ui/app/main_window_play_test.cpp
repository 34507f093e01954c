// SPDX-License-Identifier: MIT
// Playing by clicks in the real window: a won game and its record, beeps, ignored clicks.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>
#include <vector>

#include "support/controls.h"
#include "rules/visibility.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/board/board_view.h"
#include "ui/widgets/board_widgets.h"
#include "ui/panel/side_panel.h"

namespace kolmaret::testing {
namespace {

// Each move is made by clicking the control that stands for it: the cell in
// sight, or the shift arrow.
void Play(GameWindow& table, const std::vector<Move>& moves) {
  // Moves are clicked in list order, so the order is the game's turn order.
  for (const Move move : moves) table.ClickMove(move);
}

// The notation must parse: the parsed move is dereferenced with no check.
Move Notated(const char* notation) { return *ParseMove(notation).move; }
using testing::Notated;  // the list form, beside this one

// In layout fig. A: player 1 fills the top row from the left and wins with
// move 9; player 2 builds four on row 3 (tier 3's top row) meanwhile.
const std::vector<Move> kPlayer1Wins = Notated({"111", "311", "121", "321", "131", "331", "141", "341", "151"});
// The same lines with the players swapped; player 1 wastes move 9.
const std::vector<Move> kPlayer2Wins = Notated({"311", "111", "321", "121", "331", "131", "341", "141", "166", "151"});

// Found by object name; yields nullptr when no such menu exists.
QAction* OptionsMenu(GameWindow& table) {
  auto* menu = table.window.findChild<QMenu*>(QStringLiteral("メニューオプション"));
  return menu != nullptr ? menu->menuAction() : nullptr;
}

// Reads the window pixel at the control's centre; control geometry is in panel coordinates, which
// equal the board's.
QColor ColourAt(GameWindow& table, QWidget* control) { return table.PixelAt(control->geometry().center()); }

}  // namespace

// Every test builds its own GameWindow, whose fakes count beeps, saved records, fanfares and
// notifier messages.
class MainWindowPlayTest : public QObject {
  Q_OBJECT

 private slots:
  void wholeGameEndsInAWinAndSavesItsRecord();
  void winnerMessageNamesTheWinnersColour_data();
  void winnerMessageNamesTheWinnersColour();
  void occupiedCellBeepsOncePerClickAndChangesNothing();
  void doubleClickIsOneClick_data();
  void doubleClickIsOneClick();
  void clicksBesideTheCellsDoNothing();
  void clicksChangeNothingWhenNoGameRuns_data();
  void clicksChangeNothingWhenNoGameRuns();
  void optionsMenuClosedOnlyWhileAGameRuns();
  void startingAGameClearsTheBoard_data();
  void startingAGameClearsTheBoard();
  void saveTroubleIsReportedAndTheGameStaysEnded_data();
  void saveTroubleIsReportedAndTheGameStaysEnded();
};

// Plays a full game with a shift, checks the shown state after each move, then the end: beeps,
// message, fanfare and the saved record.
void MainWindowPlayTest::wholeGameEndsInAWinAndSavesItsRecord() {
  struct Step {
    Move move;
    int colourShownThere;  // what the clicked base cell shows afterwards; 0 for a shift
  };
  // Player 2 shifts tier 5 right and later places on it and on tier 4, which
  // the shift uncovered; player 1 completes the top row.
  const std::vector<Step> steps{{Notated("111"), 2}, {Notated("5Rm"), 0}, {Notated("121"), 2},
                                {Notated("522"), 3}, {Notated("131"), 2}, {Notated("211"), 3},
                                {Notated("141"), 2}, {Notated("412"), 3}, {Notated("151"), 2}};
  // The window is started here, so the game runs in the default start layout.
  GameWindow table;
  table.Start();
  QLabel* moveNumber = table.Label("Label7");
  PictureView* turn = table.TurnIndicator();

  // All steps but the last; the winning move is checked on its own after the loop.
  for (std::size_t n = 0; n + 1 < steps.size(); ++n) {
    table.ClickMove(steps[n].move);
    // Even n is player 1's move, so player 2's colour 3 is next: after step 0 ("111") move 2 is
    // shown with blue to move.
    const int nextColour = n % 2 == 0 ? 3 : 2;  // blue answers red
    // After step n, n + 1 moves are made, so the number shown is that of the next move, n + 2.
    QCOMPARE(moveNumber->text(), QString::number(static_cast<int>(n) + 2));
    QCOMPARE(turn->PictureCode(), nextColour);
    QVERIFY(SameColour(ColourAt(table, turn), DiscColour(turn->PictureCode())));
    if (steps[n].colourShownThere != 0) {
      const Move move = steps[n].move;
      // Shifts move tiers, so the base cell showing a placed piece is found from the current state
      // rather than from the notation.
      const BaseCell cell = BaseCellOf(table.window.State(), {move.Tier(), move.X(), move.Y()});
      const QPoint centre = BaseCellCentre(cell.column, cell.row);
      QVERIFY(SameColour(table.PixelAt(centre), DiscColour(steps[n].colourShownThere)));
    }
    // Nothing is beeped or saved before the winning move.
    QCOMPARE(table.fakes.beeper.beeps, 0);
    QVERIFY(table.fakes.records.saved.empty());
  }
  table.ClickMove(steps.back().move);

  // The winning move brings two beeps, the count every won game in these tests reaches.
  QCOMPARE(table.fakes.beeper.beeps, 2);
  QCOMPARE(table.Label("Label8")->text(), QStringLiteral("赤の勝ち！"));
  QVERIFY(table.Label("Label8")->isVisible());
  QCOMPARE(moveNumber->text(), QStringLiteral("9"));
  QCOMPARE(turn->PictureCode(), 2);  // still the winner, who made the move
  QCOMPARE(table.fakes.player.fanfares, 1);
  QCOMPARE(table.fakes.records.saved.size(), std::size_t{1});
  // The record is the move count followed by each move in quotes, every line ending in CR LF.
  QCOMPARE(table.fakes.records.saved.front(),
           QByteArray("9\r\n\"111\"\r\n\"5Rm\"\r\n\"121\"\r\n\"522\"\r\n\"131\"\r\n\"211\"\r\n\"141\"\r\n\"412\"\r\n"
                      "\"151\"\r\n"));
  // No message was reported after this game's save.
  QVERIFY(table.fakes.notifier.messages.isEmpty());
}

// Each row gives both players' colour codes, which player wins, and the message expected for the
// winner's colour.
void MainWindowPlayTest::winnerMessageNamesTheWinnersColour_data() {
  QTest::addColumn<int>("colour1");
  QTest::addColumn<int>("colour2");
  QTest::addColumn<int>("winner");
  QTest::addColumn<QString>("message");
  QTest::newRow("red beats blue") << 2 << 3 << 1 << QStringLiteral("赤の勝ち！");
  QTest::newRow("sky blue beats pink") << 6 << 7 << 1 << QStringLiteral("空の勝ち！");
  QTest::newRow("brown beats yellow-green") << 8 << 9 << 2 << QStringLiteral("茶の勝ち！");
  QTest::newRow("white beats black") << 10 << 11 << 2 << QStringLiteral("白の勝ち！");
}

void MainWindowPlayTest::winnerMessageNamesTheWinnersColour() {
  QFETCH(int, colour1);
  QFETCH(int, colour2);
  QFETCH(int, winner);
  QFETCH(QString, message);
  GameWindow table;
  // Each ChangeSettings call sets one player's colour before the game starts.
  ChangeSettings(table.window, [&](GameSetup& next) { next.PlayerColour(1) = colour1; });
  ChangeSettings(table.window, [&](GameSetup& next) { next.PlayerColour(2) = colour2; });
  table.Start();
  // Player 1 moves first, so the indicator starts on colour1.
  QCOMPARE(table.TurnIndicator()->PictureCode(), colour1);

  // Player 2 wins through kPlayer2Wins, in which player 1 wastes move 9.
  Play(table, winner == 1 ? kPlayer1Wins : kPlayer2Wins);

  QCOMPARE(table.Label("Label8")->text(), message);
  QVERIFY(table.Label("Label8")->isVisible());
  const int winnersColour = winner == 1 ? colour1 : colour2;
  QCOMPARE(table.TurnIndicator()->PictureCode(), winnersColour);
  // Base cell (5, 1) holds "151", the winning move in both lists, so it shows the winner's disc.
  QVERIFY(SameColour(table.PixelAt(BaseCellCentre(5, 1)), DiscColour(winnersColour)));
  QCOMPARE(table.fakes.beeper.beeps, 2);
}

// The first click places a piece; each later click on the same cell beeps once and changes
// nothing.
void MainWindowPlayTest::occupiedCellBeepsOncePerClickAndChangesNothing() {
  GameWindow table;
  table.Start();
  table.ClickBaseCell(1, 1);
  const GameState before = table.window.State();
  const QImage shown = table.Snapshot();

  table.ClickBaseCell(1, 1);
  QCOMPARE(table.fakes.beeper.beeps, 1);
  table.ClickBaseCell(1, 1);
  QCOMPARE(table.fakes.beeper.beeps, 2);

  // State, picture and move number are all unchanged by the two refused clicks.
  QCOMPARE(table.window.State(), before);
  QVERIFY(table.Snapshot() == shown);  // still move 2, blue to move, the red piece in place
  QCOMPARE(table.Label("Label7")->text(), QStringLiteral("2"));
}

void MainWindowPlayTest::doubleClickIsOneClick_data() {
  QTest::addColumn<bool>("onArrow");
  QTest::newRow("cell") << false;
  QTest::newRow("shift arrow") << true;
}

// A double click is a click and a double click, not two clicks: it makes one
// move, and the second half does not bounce off the optional rule or the
// occupied cell with a beep.
void MainWindowPlayTest::doubleClickIsOneClick() {
  QFETCH(bool, onArrow);
  GameWindow table;
  table.Start();
  // Either arrow Label4(0) or the board itself is the target.
  QWidget* target = onArrow ? static_cast<QWidget*>(table.Label("Label4", 0)) : table.Board();
  QVERIFY(target != nullptr);
  // An arrow is hit at its own centre, the board at base cell (1, 1)'s centre in board
  // coordinates.
  const QPoint centre = onArrow ? target->rect().center() : BaseCellCentre(1, 1);

  // Through the window system, which turns a quick second press into a
  // double click the way a real mouse does.
  QWindow* window = table.window.windowHandle();
  // Events go through the QWindow, so the point is mapped into window coordinates first.
  const QPoint at = target->mapTo(&table.window, centre);
  QTest::mouseDClick(window, Qt::LeftButton, {}, at);
  // The release ends the press that mouseDClick leaves down.
  QTest::mouseRelease(window, Qt::LeftButton, {}, at);

  QCOMPARE(table.fakes.beeper.beeps, 0);
  QCOMPARE(table.Label("Label7")->text(), QStringLiteral("2"));
  // Exactly one move reached the history.
  QCOMPARE(table.window.Model().History().MoveRecord().size(), std::size_t{1});
}

// Frames, the gaps between cells, the title and the status panel take no
// part in play.
void MainWindowPlayTest::clicksBesideTheCellsDoNothing() {
  // A started game, so any change made by these clicks would show in the state.
  GameWindow table;
  table.Start();
  const GameState before = table.window.State();
  // Base cell (1, 1)'s view, whose edges give the points just outside it.
  const QRect cell = CellViewRect({1, 1}, 1, 1);
  // Title, move number, a row caption and the turn indicator are clicked as widgets.
  for (QWidget* control :
       {static_cast<QWidget*>(table.Label("Label5")), static_cast<QWidget*>(table.Label("Label7")),
        static_cast<QWidget*>(table.Label("Label1", 1)), static_cast<QWidget*>(table.TurnIndicator())}) {
    QVERIFY(control != nullptr);
    Click(control);
  }
  // Four pixels right of the view, four below it, and three up and left of its corner: each is
  // checked to be neither a panel widget nor a cell before it is clicked.
  for (const QPoint beside :
       {cell.topRight() + QPoint(4, 40), cell.bottomLeft() + QPoint(40, 4), cell.topLeft() - QPoint(3, 3)}) {
    QVERIFY(table.FrontAt(beside) == nullptr);
    QVERIFY(!table.Board()->CellAt(beside).has_value());
    QTest::mouseClick(table.Board(), Qt::LeftButton, {}, beside);
  }
  // No click changed the game or beeped.
  QVERIFY(table.window.State() == before);
  QCOMPARE(table.fakes.beeper.beeps, 0);
}

void MainWindowPlayTest::clicksChangeNothingWhenNoGameRuns_data() {
  QTest::addColumn<bool>("afterAWin");
  QTest::newRow("before the first game") << false;
  QTest::newRow("after the winning move") << true;
}

void MainWindowPlayTest::clicksChangeNothingWhenNoGameRuns() {
  QFETCH(bool, afterAWin);
  GameWindow table;
  // After a win the game has ended, and the record, fanfare and beeps of that win are already in
  // the fakes.
  if (afterAWin) {
    table.Start();
    Play(table, kPlayer1Wins);
  }
  const GameState before = table.window.State();
  const QImage shown = table.Snapshot();
  // The count is taken here because a won game has already beeped.
  const int beeps = table.fakes.beeper.beeps;

  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column) table.ClickBaseCell(column, row);
  }
  for (int index = 0; index < SidePanel::kShiftArrowCount; ++index) table.ClickArrow(index);
  // Turn buttons start hidden, so their handler is called directly instead of clicking them.
  for (int index = 0; index < SidePanel::kTurnButtonCount; ++index) table.window.OnTurnButton(index);

  QCOMPARE(table.fakes.beeper.beeps, beeps);
  QVERIFY(table.window.State() == before);
  QVERIFY(table.Snapshot() == shown);
  // After a win the one record from that win stays the only one.
  QCOMPARE(table.fakes.records.saved.size(), std::size_t{afterAWin ? 1u : 0u});
  QCOMPARE(table.fakes.player.fanfares, afterAWin ? 1 : 0);
}

// Options are enabled only while no game runs, and the other menus and the start action are never
// disabled along with it.
void MainWindowPlayTest::optionsMenuClosedOnlyWhileAGameRuns() {
  GameWindow table;
  QAction* options = OptionsMenu(table);
  QVERIFY(options != nullptr);
  // True only when the game and help menus and the start action are all enabled.
  const auto otherMenusOpen = [&table] {
    for (const char* name : {"メニューゲーム", "メニューヘルプ"}) {
      // The result of findChild is used directly, so both menus must exist.
      if (!table.window.findChild<QMenu*>(QString::fromUtf8(name))->menuAction()->isEnabled()) return false;
    }
    return table.Action("メニュー開始")->isEnabled();
  };

  QVERIFY(options->isEnabled());
  // Alt+O opens the options menu while it is enabled.
  QTest::keyClick(&table.window, Qt::Key_O, Qt::AltModifier);
  QVERIFY(options->menu()->isVisible());  // opened at once, so the check below means something
  QTest::keyClick(options->menu(), Qt::Key_Escape);
  // QTRY_VERIFY waits for the menu to close after Escape.
  QTRY_VERIFY(!options->menu()->isVisible());
  table.Start();
  QVERIFY(!options->isEnabled());
  QVERIFY(otherMenusOpen());
  QTest::keyClick(&table.window, Qt::Key_O, Qt::AltModifier);  // its access key
  QVERIFY(!options->menu()->isVisible());
  // Two moves in, then Start abandons the game and begins another.
  Play(table, Notated({"111", "2Um"}));
  table.Start();  // abandons the game: still no settings
  QVERIFY(!options->isEnabled());
  // Winning ends the game and enables the options again.
  Play(table, kPlayer1Wins);
  QVERIFY(options->isEnabled());
  QVERIFY(otherMenusOpen());
  table.Start();
  QVERIFY(!options->isEnabled());
}

// Restarting both mid-game and after a win.
void MainWindowPlayTest::startingAGameClearsTheBoard_data() {
  QTest::addColumn<bool>("afterAWin");
  QTest::newRow("in the middle of a game") << false;
  QTest::newRow("after a won game") << true;
}

void MainWindowPlayTest::startingAGameClearsTheBoard() {
  QFETCH(bool, afterAWin);
  GameWindow table;
  table.Start();
  // The mid-game moves include two shifts, so Start must put the tiers back at fig. A's origins.
  Play(table, afterAWin ? kPlayer1Wins : Notated({"111", "2Um", "166", "5Rm"}));
  // Counts taken before the restart, so the checks below show it adds nothing.
  const std::size_t saved = table.fakes.records.saved.size();
  const int sounds = table.fakes.player.fanfares;

  table.Start();

  QCOMPARE(table.fakes.records.saved.size(), saved);  // an abandoned game leaves no record
  QCOMPARE(table.fakes.player.fanfares, sounds);
  QVERIFY(!table.Label("Label8")->isVisible());
  QVERIFY(table.Label("Label8")->text().isEmpty());
  QCOMPARE(table.Label("Label7")->text(), QStringLiteral("1"));
  // Player 1 moves first again, shown in colour 2.
  QCOMPARE(table.TurnIndicator()->PictureCode(), 2);
  for (int tier = 1; tier <= kTierCount; ++tier) {
    const int side = TierSide(tier);
    for (int index = 0; index < side * side; ++index) {
      const int x = index % side + 1;
      const int y = index / side + 1;
      // Every cell view is back at fig. A's position.
      QCOMPARE(table.CellRect(tier, index), CellViewRect(OriginOf(kFigA, tier), x, y));
      // Every ring cell is empty again.
      if (IsRingCell(tier, x, y)) QCOMPARE(table.Board()->CodeShown({tier, x, y}), kEmptyCode);
    }
  }

  // The new game plays, and its win is recorded and celebrated on its own.
  table.ClickBaseCell(1, 1);
  QCOMPARE(table.Label("Label7")->text(), QStringLiteral("2"));
  // The remaining eight moves of kPlayer1Wins after the first, which was clicked above.
  Play(table, std::vector<Move>(kPlayer1Wins.begin() + 1, kPlayer1Wins.end()));
  QCOMPARE(table.fakes.records.saved.size(), saved + 1);
  // The new record holds only this game's nine moves.
  QCOMPARE(table.fakes.records.saved.back(),
           QByteArray("9\r\n\"111\"\r\n\"311\"\r\n\"121\"\r\n\"321\"\r\n\"131\"\r\n\"331\"\r\n\"141\"\r\n\"341\"\r\n"
                      "\"151\"\r\n"));
  QCOMPARE(table.fakes.player.fanfares, sounds + 1);
}

// Each row is one answer the record store can give: saved where intended, saved elsewhere for a
// reason, or not saved.
void MainWindowPlayTest::saveTroubleIsReportedAndTheGameStaysEnded_data() {
  QTest::addColumn<int>("place");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("reason");
  QTest::newRow("saved in the program directory")
      << static_cast<int>(SaveReport::Place::ProgramDirectory) << QStringLiteral("/opt/kolmaret/DATA.txt") << QString();
  QTest::newRow("saved in the fallback directory")
      << static_cast<int>(SaveReport::Place::FallbackDirectory)
      << QStringLiteral("/home/player/.local/share/kolmaret/DATA.txt") << QStringLiteral("Permission denied");
  QTest::newRow("not saved") << static_cast<int>(SaveReport::Place::NotSaved)
                             << QStringLiteral("/home/player/.local/share/kolmaret/DATA.txt")
                             << QStringLiteral("No space left on device");
}

void MainWindowPlayTest::saveTroubleIsReportedAndTheGameStaysEnded() {
  QFETCH(int, place);
  QFETCH(QString, path);
  QFETCH(QString, reason);
  GameWindow table;
  // The fake record store answers the save with this report.
  table.fakes.records.answer = {static_cast<SaveReport::Place>(place), path, reason};
  table.Start();
  Play(table, kPlayer1Wins);

  const QStringList& messages = table.fakes.notifier.messages;
  // Only a save in the program directory is quiet; the others must give one message naming the
  // native path and the reason.
  if (static_cast<SaveReport::Place>(place) == SaveReport::Place::ProgramDirectory) {
    QVERIFY(messages.isEmpty());
  } else {
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().contains(QDir::toNativeSeparators(path)), qPrintable(messages.front()));
    QVERIFY2(messages.front().contains(reason), qPrintable(messages.front()));
    // The message must contain at least one hiragana, katakana or CJK ideograph character, the
    // Unicode ranges 3040 to 30FF and 4E00 to 9FFF.
    QVERIFY(messages.front().contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]"))));
  }

  // Ended all the same: the winner shown, the settings open, the board closed.
  QVERIFY(table.Label("Label8")->isVisible());
  QVERIFY(OptionsMenu(table)->isEnabled());
  const GameState before = table.window.State();
  // After the end, clicks on a cell and an arrow must leave the state unchanged.
  table.ClickBaseCell(6, 6);
  table.ClickArrow(0);
  QVERIFY(table.window.State() == before);
  // Still only the two beeps from the win.
  QCOMPARE(table.fakes.beeper.beeps, 2);
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::MainWindowPlayTest)
#include "main_window_play_test.moc"
