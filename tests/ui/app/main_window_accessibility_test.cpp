// SPDX-License-Identifier: MIT
// The window as a screen reader meets it: the board's cells, the controls' names, announcements.
#include <QAccessible>
#include <QLabel>
#include <QTableWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <QtTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <algorithm>
#include <vector>

#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/board/board_view.h"
#include "ui/dialogs/move_list_window.h"
#include "ui/panel/side_panel.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/board_widgets.h"
#include "ui/language/cell_names.h"
#include "ui/language/language.h"

// Declared so Language can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(kolmaret::Language)

namespace kolmaret::testing {
namespace {

// What Qt's accessibility sends while a test runs, as a screen reader's
// bridge would receive it.
struct Heard {
  QAccessible::Event type;
  // Compared only by address and never used to reach the object.
  QObject* object;
  // The Name text as it stood when the event was sent, since the interface's text can change
  // afterwards.
  QString name;
};
// Filled by Listen for the whole run. init empties it before each test, and some tests empty it
// midway so that only what follows counts.
std::vector<Heard> heard;

// Installed as Qt's update handler in initTestCase. An event that has no interface is kept with an
// empty name.
void Listen(QAccessibleEvent* event) {
  QAccessibleInterface* iface = event->accessibleInterface();
  heard.push_back({event->type(), event->object(), iface ? iface->text(QAccessible::Name) : QString()});
}

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The words the announcer was last heard to say.
QString LastAnnouncement(const Announcer* announcer) {
  // Walks from the newest event back, so the latest NameChanged of this announcer with non-empty
  // words wins. An empty QString means nothing was said since the list was last cleared.
  for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
    if (it->type == QAccessible::NameChanged && it->object == announcer && !it->name.isEmpty()) return it->name;
  }
  return {};
}

}  // namespace

class MainWindowAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt passes events on only while a client is said to listen; the platform
  // is told one does, as the AT-SPI bridge tells it when a reader starts.
  void initTestCase() {
    // Reached through Qt's private platform API. A platform without accessibility skips the whole
    // suite.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (platform == nullptr) QSKIP("this platform has no accessibility");
    // The handler is installed before the platform is made active, so every event sent once it is
    // active reaches Listen.
    QAccessible::installUpdateHandler(&Listen);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
  }
  void init() { heard.clear(); }
  // Several tests switch the window to English, so Japanese is restored here even when such a test
  // fails partway.
  void cleanup() { InstallLanguage(Language::Japanese); }
  void boardIsASixBySixTableOfCells();
  void cellsNameWhatIsSeenAfterShiftsAndTurns_data();
  void cellsNameWhatIsSeenAfterShiftsAndTurns();
  void controlsHaveFullNamesAndRoles_data();
  void controlsHaveFullNamesAndRoles();
  void buttonPressActionPlaysItsMove();
  void everyMoveIsAnnounced_data();
  void everyMoveIsAnnounced();
  void computersMoveAndHintAreAnnounced();
  void undoAndRedoAreAnnounced();
  void goingToAMoveFromTheListIsAnnounced();
  void cursorCellBecomesTheFocus();
  void keyIReadsTheStack();
};

// Checks the table's shape and the order of its children. The 36 cells come first at row × 6 +
// column, so row 2, column 3 is child 15, and child 36 is the side panel.
void MainWindowAccessibilityTest::boardIsASixBySixTableOfCells() {
  GameWindow table;
  table.Start();
  QAccessibleInterface* board = Accessible(table.Board());
  QVERIFY(board != nullptr);
  QCOMPARE(board->role(), QAccessible::Table);
  QAccessibleTableInterface* grid = board->tableInterface();
  QVERIFY(grid != nullptr);
  QCOMPARE(grid->rowCount(), 6);
  QCOMPARE(grid->columnCount(), 6);
  // The cells come first; the side panel over the board follows them.
  QVERIFY(board->childCount() > 36);
  QCOMPARE(board->child(36)->object(), static_cast<QObject*>(table.window.Panel()));
  // The panel's index round-trips through indexOfChild just as a cell's does.
  QCOMPARE(board->indexOfChild(board->child(36)), 36);
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 6; ++column) {
      QAccessibleInterface* cell = grid->cellAt(row, column);
      QVERIFY(cell != nullptr);
      QCOMPARE(cell->role(), QAccessible::Cell);
      QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
      QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
      // child and cellAt must return the same interface for a cell, and indexOfChild must give its
      // index back.
      QCOMPARE(board->child(row * 6 + column), cell);
      QCOMPARE(board->indexOfChild(cell), row * 6 + column);
      QCOMPARE(cell->parent(), board);
      // A client pointing at the cell's centre reaches that cell.
      QCOMPARE(board->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    }
  }
}

// moves is a comma-separated list in the notation ParseMove reads. Each cell's name gives its
// column-row, the tier seen there and what lies on it. For example, the second row of the start
// begins with 1-2, which is column 1, row 2.
void MainWindowAccessibilityTest::cellsNameWhatIsSeenAfterShiftsAndTurns_data() {
  QTest::addColumn<QString>("moves");
  QTest::addColumn<QStringList>("rows");  // the six names of each row, joined by " | "
  QTest::newRow("start") << ""
                         << QStringList{"1-1 第1段 空き | 2-1 第1段 空き | 3-1 第1段 空き | 4-1 第1段 空き | 5-1 第1段 空き | 6-1 第1段 空き",
                                        "1-2 第2段 空き | 2-2 第2段 空き | 3-2 第2段 空き | 4-2 第2段 空き | 5-2 第2段 空き | 6-2 第1段 空き",
                                        "1-3 第3段 空き | 2-3 第3段 空き | 3-3 第3段 空き | 4-3 第3段 空き | 5-3 第2段 空き | 6-3 第1段 空き",
                                        "1-4 第4段 空き | 2-4 第4段 空き | 3-4 第4段 空き | 4-4 第3段 空き | 5-4 第2段 空き | 6-4 第1段 空き",
                                        "1-5 第5段 空き | 2-5 第5段 空き | 3-5 第4段 空き | 4-5 第3段 空き | 5-5 第2段 空き | 6-5 第1段 空き",
                                        "1-6 第5段 空き | 2-6 第5段 空き | 3-6 第4段 空き | 4-6 第3段 空き | 5-6 第2段 空き | 6-6 第1段 空き"};
  // Red on A1, blue shifts tier 3 right, red on tier 3's new corner B3.
  QTest::newRow("after a shift") << "111,3Rm,311"
                                 << QStringList{"1-1 第1段 赤 | 2-1 第1段 空き | 3-1 第1段 空き | 4-1 第1段 空き | 5-1 第1段 空き | 6-1 第1段 空き",
                                                "1-2 第2段 空き | 2-2 第2段 空き | 3-2 第2段 空き | 4-2 第2段 空き | 5-2 第2段 空き | 6-2 第1段 空き",
                                                "1-3 第2段 空き | 2-3 第3段 赤 | 3-3 第3段 空き | 4-3 第3段 空き | 5-3 第3段 空き | 6-3 第1段 空き",
                                                "1-4 第2段 空き | 2-4 第4段 空き | 3-4 第4段 空き | 4-4 第4段 空き | 5-4 第3段 空き | 6-4 第1段 空き",
                                                "1-5 第2段 空き | 2-5 第5段 空き | 3-5 第5段 空き | 4-5 第4段 空き | 5-5 第3段 空き | 6-5 第1段 空き",
                                                "1-6 第2段 空き | 2-6 第5段 空き | 3-6 第5段 空き | 4-6 第4段 空き | 5-6 第3段 空き | 6-6 第1段 空き"};
  // Compared with the start, only 2-5 changes, to red on tier 5. The turn moves the disc placed by
  // 511 but leaves every cell's visible tier as it was, unlike the shift above, which makes 1-3
  // read tier 2 and 5-3 read tier 3.
  QTest::newRow("after a turn") << "511,5Rr"
                                << QStringList{"1-1 第1段 空き | 2-1 第1段 空き | 3-1 第1段 空き | 4-1 第1段 空き | 5-1 第1段 空き | 6-1 第1段 空き",
                                               "1-2 第2段 空き | 2-2 第2段 空き | 3-2 第2段 空き | 4-2 第2段 空き | 5-2 第2段 空き | 6-2 第1段 空き",
                                               "1-3 第3段 空き | 2-3 第3段 空き | 3-3 第3段 空き | 4-3 第3段 空き | 5-3 第2段 空き | 6-3 第1段 空き",
                                               "1-4 第4段 空き | 2-4 第4段 空き | 3-4 第4段 空き | 4-4 第3段 空き | 5-4 第2段 空き | 6-4 第1段 空き",
                                               "1-5 第5段 空き | 2-5 第5段 赤 | 3-5 第4段 空き | 4-5 第3段 空き | 5-5 第2段 空き | 6-5 第1段 空き",
                                               "1-6 第5段 空き | 2-6 第5段 空き | 3-6 第4段 空き | 4-6 第3段 空き | 5-6 第2段 空き | 6-6 第1段 空き"};
}

void MainWindowAccessibilityTest::cellsNameWhatIsSeenAfterShiftsAndTurns() {
  QFETCH(QString, moves);
  QFETCH(QStringList, rows);
  GameWindow table;
  // Turns are allowed before Start because the data turns tiers.
  ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  for (const QString& notation : moves.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    table.ClickMove(*ParseMove(notation.toStdString()).move);
  }
  // The game starts at move 1 and each listed move adds one, so "111,3Rm,311" ends at 4. The empty
  // start row ends at 1, since SkipEmptyParts yields no parts for an empty string.
  QCOMPARE(table.window.State().MoveCount, static_cast<int>(moves.split(QLatin1Char(','), Qt::SkipEmptyParts).size()) + 1);
  // cellAt is zero-based and takes the row, then the column.
  QAccessibleTableInterface* grid = Accessible(table.Board())->tableInterface();
  for (int row = 0; row < 6; ++row) {
    QStringList names;
    for (int column = 0; column < 6; ++column) names << grid->cellAt(row, column)->text(QAccessible::Name);
    QCOMPARE(names.join(QStringLiteral(" | ")), rows[row]);
  }
}

// index picks one control among those sharing an object name, or -1 for a lone one, and the board
// row has an empty object. For Label4 the index is (tier − 2) × 4 plus 0 up, 1 left, 2 right, 3
// down, so tier 4 left is 2 × 4 + 1 = 9. For Label3 it is (tier − 2) × 2 plus 1 for right, so
// turning tier 5 right is 7.
void MainWindowAccessibilityTest::controlsHaveFullNamesAndRoles_data() {
  QTest::addColumn<Language>("language");
  QTest::addColumn<QString>("object");
  QTest::addColumn<int>("index");
  // Roles are stored as int and compared below as QAccessible::Role values.
  QTest::addColumn<int>("role");
  QTest::addColumn<QString>("name");
  const int button = QAccessible::Button;
  const auto ja = Language::Japanese;
  const auto en = Language::English;
  QTest::newRow("tier 2 up") << ja << "Label4" << 0 << button << "第2段を上へ移動";
  QTest::newRow("tier 3 up") << ja << "Label4" << 4 << button << "第3段を上へ移動";
  QTest::newRow("tier 5 down") << ja << "Label4" << 15 << button << "第5段を下へ移動";
  QTest::newRow("tier 3 up, English") << en << "Label4" << 4 << button << "Shift tier 3 up";
  QTest::newRow("tier 4 left, English") << en << "Label4" << 9 << button << "Shift tier 4 left";
  QTest::newRow("turn tier 2 left") << ja << "Label3" << 0 << button << "第2段を左へ回転";
  QTest::newRow("turn tier 5 right, English") << en << "Label3" << 7 << button << "Turn tier 5 right";
  QTest::newRow("move number") << ja << "Label7" << -1 << int(QAccessible::StaticText) << "手数 1";
  QTest::newRow("move number, English") << en << "Label7" << -1 << int(QAccessible::StaticText) << "Move 1";
  QTest::newRow("player to move") << ja << "Image6" << -1 << int(QAccessible::Graphic) << "手番 赤";
  QTest::newRow("player to move, English") << en << "Image6" << -1 << int(QAccessible::Graphic) << "To move: Red";
  QTest::newRow("board") << en << "" << -1 << int(QAccessible::Table) << "Board";
}

void MainWindowAccessibilityTest::controlsHaveFullNamesAndRoles() {
  QFETCH(Language, language);
  QFETCH(QString, object);
  QFETCH(int, index);
  QFETCH(int, role);
  QFETCH(QString, name);
  GameWindow table;
  ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  // The names follow the language when it changes under a running game.
  table.window.OnLanguage(language);
  // The board is the default widget, used by the row with an empty object name.
  QWidget* widget = table.Board();
  if (object == QLatin1String("Image6")) widget = table.TurnIndicator();
  if (object.startsWith(QLatin1String("Label"))) widget = table.Label(object.toUtf8().constData(), index);
  QVERIFY(widget != nullptr);
  QAccessibleInterface* iface = Accessible(widget);
  QVERIFY(iface != nullptr);
  QCOMPARE(int(iface->role()), role);
  // Retried, since renamed text can arrive only after the language change has been handled.
  QTRY_COMPARE(iface->text(QAccessible::Name), name);
  // A button must offer exactly one action, press.
  if (role == QAccessible::Button) {
    QVERIFY(iface->actionInterface() != nullptr);
    QCOMPARE(iface->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  }
}

void MainWindowAccessibilityTest::buttonPressActionPlaysItsMove() {
  GameWindow table;
  table.Start();
  QLabel* arrow = table.Label("Label4", 2);  // tier 2 right
  // Presses the tier 2 right arrow through its accessibility action instead of a click. The move
  // must be played, leaving tier 2's x at 2 and the game at move 2.
  Accessible(arrow)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(table.window.State().TierX(2), 2);
  QCOMPARE(table.window.State().MoveCount, 2);
}

// moves uses the ParseMove notation as above. announcement is the last thing the announcer must
// say after the final move.
void MainWindowAccessibilityTest::everyMoveIsAnnounced_data() {
  QTest::addColumn<Language>("language");
  QTest::addColumn<QString>("moves");
  QTest::addColumn<QString>("announcement");
  const auto en = Language::English;
  QTest::newRow("placement") << Language::Japanese << "433" << "赤: 3-6 第4段 に置く";
  QTest::newRow("placement, English") << en << "433" << "Red: C6 on tier 4";
  QTest::newRow("shift") << en << "111,3Um" << "Blue: tier 3 shifted up";
  QTest::newRow("turn") << en << "111,2Rr" << "Blue: tier 2 turned right";
  // Shifting tier 3 straight back after it was shifted is refused, and the refusal is announced in
  // place of a move.
  QTest::newRow("refused") << en << "111,3Rm,3Lm" << "Not allowed: tier 3 was just shifted";
  // The winning placement and the win are said in one message, with the move first.
  QTest::newRow("win") << en << "111,3Rm,121,2Rr,131,166,141,165,151"
                       << "Red: E1 on tier 1. Red wins: row 1, A to E";
  QTest::newRow("win, Japanese") << Language::Japanese << "111,3Rm,121,2Rr,131,166,141,165,151"
                                 << "赤: 5-1 第1段 に置く。赤の勝ち: 1行目 1列から5列";
}

void MainWindowAccessibilityTest::everyMoveIsAnnounced() {
  QFETCH(Language, language);
  QFETCH(QString, moves);
  QFETCH(QString, announcement);
  GameWindow table;
  ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  // The language is switched after Start, so the announcements follow a change made under a
  // running game.
  table.window.OnLanguage(language);
  // Every move goes in as a click, as the person at the screen plays it.
  for (const QString& notation : moves.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    table.ClickMove(*ParseMove(notation.toStdString()).move);
  }
  // Retried until the announcer's last words match. After that, its role and its current name must
  // give the same words.
  QTRY_COMPARE(LastAnnouncement(table.window.Announcements()), announcement);
  QCOMPARE(Accessible(table.window.Announcements())->role(), QAccessible::StatusBar);
  QCOMPARE(Accessible(table.window.Announcements())->text(QAccessible::Name), announcement);
  // The announcer shows nothing: it has no size.
  QVERIFY(table.window.Announcements()->size().isEmpty());
  // Runs only for rows that end in a win.
  if (table.window.State().Winner != 0) {
    // The winner line reads as it shows: 「赤の勝ち！」 / "Red wins!".
    QLabel* winner = table.Label("Label8");
    QVERIFY(!winner->text().isEmpty());
    // The winner line's accessible name must be its visible text.
    QCOMPARE(Accessible(winner)->text(QAccessible::Name), winner->text());
  }
}

void MainWindowAccessibilityTest::computersMoveAndHintAreAnnounced() {
  GameWindow table;
  Players players;
  // Seat 2 is a level 1 computer, so the click below is seat 1's move.
  players.Seat(2) = Player::Computer(1);
  table.window.Model().SetPlayers(players);
  table.Start();
  table.ClickMove(Move::Placement(1, 1, 1));
  // Copied before the computer answers, because the answer's announcement is built from the
  // position it was played in.
  const GameState afterRed = table.window.State();
  QCOMPARE(afterRed.MoveCount, 2);
  // Waits up to 20 seconds for the computer's reply, which makes move 3.
  QTRY_COMPARE_WITH_TIMEOUT(table.window.State().MoveCount, 3, 20000);
  const Move answer = table.window.Model().History().PlayedMoves().back();
  const int blue = table.window.Settings().PlayerColour(2);
  QTRY_COMPARE(LastAnnouncement(table.window.Announcements()), MoveAnnouncement(blue, afterRed, answer));
  // The blue prefix shows the words are in Japanese and name seat 2's colour.
  QVERIFY(LastAnnouncement(table.window.Announcements()).startsWith(QStringLiteral("青: ")));

  QTest::keyClick(&table.window, Qt::Key_H);
  // The hint is awaited first, because the announcement is built from the current position and the
  // hinted move.
  QTRY_VERIFY_WITH_TIMEOUT(table.window.Controller().Hint().has_value(), 20000);
  QTRY_COMPARE(LastAnnouncement(table.window.Announcements()),
               QStringLiteral("ヒント: ") + MoveWords(table.window.State(), table.window.Controller().Hint()->move));
}

// Each undo names the move it took back and the redo names the move it played again, so the second
// undo and the redo both name the placement.
void MainWindowAccessibilityTest::undoAndRedoAreAnnounced() {
  GameWindow table;
  table.Start();
  table.window.OnLanguage(Language::English);
  table.ClickMove(*ParseMove("433").move);
  table.ClickMove(*ParseMove("3Rm").move);
  table.Action("メニュー元に戻す")->trigger();
  QCOMPARE(LastAnnouncement(table.window.Announcements()), QStringLiteral("Undone: tier 3 shifted right"));
  table.Action("メニュー元に戻す")->trigger();
  QCOMPARE(LastAnnouncement(table.window.Announcements()), QStringLiteral("Undone: C6 on tier 4"));
  table.Action("メニューやり直し")->trigger();
  QCOMPARE(LastAnnouncement(table.window.Announcements()), QStringLiteral("Redone: C6 on tier 4"));
}

// As undo and redo are: the position reached, by the move that led to it.
void MainWindowAccessibilityTest::goingToAMoveFromTheListIsAnnounced() {
  GameWindow table;
  table.Start();
  // Three moves, so the list has rows 0 to 2, with row 0 for move 1.
  for (const char* move : {"433", "3Rm", "111"}) table.ClickMove(*ParseMove(move).move);
  table.Action("メニュー棋譜")->trigger();
  QTableWidget* rows = table.window.MoveList()->Table();
  // Clicks the centre of a row's fourth-column cell in the move list's viewport.
  const auto clickRow = [rows](int row) {
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(row, 3)).center());
  };
  clickRow(0);
  // Going to row 0 leaves one move played.
  QCOMPARE(table.window.Model().History().Played(), std::size_t{1});
  QCOMPARE(LastAnnouncement(table.window.Announcements()), QStringLiteral("1手目に移動: 3-6 第4段 に置く"));
  clickRow(1);
  // A shift is named by what it did to its tier.
  QCOMPARE(LastAnnouncement(table.window.Announcements()), QStringLiteral("2手目に移動: 第3段を右へ移動"));
  table.window.OnLanguage(Language::English);
  clickRow(0);
  QCOMPARE(LastAnnouncement(table.window.Announcements()), QStringLiteral("Went to move 1: C6 on tier 4"));
  // The first point of the review's graph: the start, before any move.
  table.window.GoTo(0);
  QCOMPARE(LastAnnouncement(table.window.Announcements()), QStringLiteral("Went to the start"));
  // Emptied so that a second GoTo(0) can be shown to add nothing.
  heard.clear();
  table.window.GoTo(0);  // already there: nothing changes, nothing is said
  QCOMPARE(LastAnnouncement(table.window.Announcements()), QString());
}

// The reader lands on the cell under the cursor when the board takes the
// focus, and follows the cursor as the arrow keys move it.
void MainWindowAccessibilityTest::cursorCellBecomesTheFocus() {
  GameWindow table;
  table.Start();
  // The window is made active and awaited so the focus changes below take effect.
  table.window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&table.window));
  BoardView* board = table.Board();
  // The cursor counts rows and columns from 1 while cellAt counts from 0, hence the minus one.
  const auto cursorName = [&] {
    const BaseCell cursor = board->Cursor();
    return Accessible(board)->tableInterface()->cellAt(cursor.row - 1, cursor.column - 1)->text(QAccessible::Name);
  };
  const auto heardFocusOn = [&](const QString& name) {
    return std::any_of(heard.begin(), heard.end(),
                       [&](const Heard& h) { return h.type == QAccessible::Focus && h.name == name; });
  };
  // Focus is taken away first so that setFocus below is a real change and sends a Focus event.
  board->clearFocus();
  heard.clear();
  board->setFocus();
  QTRY_VERIFY(board->hasFocus());
  QVERIFY(heardFocusOn(cursorName()));

  const BaseCell before = board->Cursor();
  heard.clear();
  // Right unless the cursor is already in the last column, so the key always moves it.
  QTest::keyClick(board, before.column < kBaseSide ? Qt::Key_Right : Qt::Key_Left);
  QVERIFY(!(board->Cursor() == before));
  QVERIFY(heardFocusOn(cursorName()));
  // The board's focus child must be the new cursor cell as well.
  QCOMPARE(Accessible(board)->focusChild()->text(QAccessible::Name), cursorName());
}

void MainWindowAccessibilityTest::keyIReadsTheStack() {
  GameWindow table;
  table.Start();
  // The picture before the key, kept to show that the key changes nothing on screen.
  const QImage before = table.window.grab().toImage();
  QTest::keyClick(table.Board(), Qt::Key_I);
  // Said to the ear alone: not a pixel of the window changes.
  QCOMPARE(table.window.grab().toImage(), before);
  // The stack under 1-1 must be read out in exactly these words.
  QCOMPARE(LastAnnouncement(table.window.Announcements()),
           QStringLiteral("1-1 下から: 第1段 空き（見えている）。第2段: 左上から右へ0、下へ1、"
                          "第3段: 左上から右へ0、下へ2、第4段: 左上から右へ0、下へ3、第5段: 左上から右へ0、下へ4"));
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::MainWindowAccessibilityTest)
#include "main_window_accessibility_test.moc"
