// SPDX-License-Identifier: MIT
// The piece colour dialog: its design, its discs, OK and cancelling, the next game's colours.
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>
#include <vector>

#include "dialogs/design_controls.h"
#include "support/controls.h"
#include "support/fake_platform.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/design/fonts.h"
#include "ui/board/board_view.h"
#include "ui/app/main_window.h"
#include "ui/design/twips.h"

using kolmaret::MainWindow;
using kolmaret::TwipsRect;
using kolmaret::testing::Click;
using kolmaret::testing::Control;
using kolmaret::testing::FakePlatform;
using kolmaret::testing::WhenModalShows;

namespace {

// Opens the dialog behind `menuItem` and runs `inspect` while it shows;
// closes it with the close box unless `inspect` closed it, so a failed check
// never leaves exec() waiting.
void WithDialog(MainWindow& window, const char* menuItem, const char* dialogName,
                std::function<void(QDialog*)> inspect) {
  // The hook is registered before the menu action fires, because the dialog's exec() does not
  // return until the dialog closes. Inside the hook, `inspect` runs only when the shown widget is
  // a QDialog with the expected objectName. The dialog is closed before the final QVERIFY, since a
  // failing QVERIFY returns from the lambda and would otherwise skip the close.
  WhenModalShows([inspect, dialogName](QWidget* shown) {
    auto* dialog = qobject_cast<QDialog*>(shown);
    const bool expected = dialog != nullptr && dialog->objectName() == QString::fromUtf8(dialogName);
    if (expected) inspect(dialog);
    if (shown->isVisible()) shown->close();
    QVERIFY(expected);
  });
  // Triggering the action is what opens the dialog, so the hook above must already be in place.
  window.findChild<QAction*>(QString::fromUtf8(menuItem))->trigger();
}

void WithPieceColours(MainWindow& window, std::function<void(QDialog*)> inspect) {
  // The piece colour dialog is the one whose objectName is Form4, opened from the menu action
  // named here.
  WithDialog(window, "メニュー駒色設定", "Form4", std::move(inspect));
}

QRadioButton* Option(QWidget* dialog, int pair) {
  // The options are named Option1 to Option5, so pair 3 looks up "Option3".
  return Control<QRadioButton>(dialog, QStringLiteral("Option%1").arg(pair));
}

// The one option checked, 0 for none.
int CheckedPair(QWidget* dialog) {
  // The loop returns -1 as soon as a second checked option turns up. For example, with Option2 and
  // Option4 both checked, `checked` becomes 2 and then pair 4 returns -1. The tests only expect 0
  // to 5, so -1 fails each of them.
  int checked = 0;
  for (int pair = 1; pair <= 5; ++pair) {
    if (Option(dialog, pair)->isChecked()) {
      if (checked != 0) return -1;
      checked = pair;
    }
  }
  return checked;
}

// Clicks an option button on its caption, the way a player picks it.
void Choose(QRadioButton* option) {
  QVERIFY(option != nullptr);
  // The click lands a quarter of the way across and halfway down, which keeps it inside the button
  // and away from its edges.
  Click(option, QPoint(option->width() / 4, option->height() / 2));
  // Checking afterwards confirms that the click itself selected the option.
  QVERIFY(option->isChecked());
}

// The widget is rendered with grab() and one pixel is read at its rect's centre. For a rect 49
// pixels wide, running 0 to 48, the centre is x 24.
QColor CentrePixel(QWidget* view) { return view->grab().toImage().pixelColor(view->rect().center()); }

// Plays a game in which `winner` lays five pieces along the top row of the
// base board (left uncovered by start layout fig. A) while the other player
// plays down the right-hand column and on the top tier, never five in a line.
void PlayGameWonBy(MainWindow& window, int winner) {
  // The start action is triggered before any click, so each call plays into a game it has just
  // begun.
  window.findChild<QAction*>(QStringLiteral("メニュー開始"))->trigger();
  struct Cell {
    int tier;
    int index;
  };
  const std::vector<Cell> winnerCells{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
  // The first four loser cells on tier 1 step by 6 each time. The fifth, {5, 0}, is on the top
  // tier.
  const std::vector<Cell> loserCells{{1, 11}, {1, 17}, {1, 23}, {1, 29}, {5, 0}};
  // When player 1 wins, each round is a winner move followed by a loser move, except after the
  // fifth winner move, which ends the game. That makes nine moves, and {5, 0} is never played.
  // When player 2 wins, each round plays a loser cell for player 1 first, so all five loser cells
  // are played, {5, 0} last, before player 2's fifth placement.
  for (std::size_t move = 0; move < winnerCells.size(); ++move) {
    if (winner == 2) window.OnCellClicked(loserCells[move].tier, loserCells[move].index);
    window.OnCellClicked(winnerCells[move].tier, winnerCells[move].index);
    if (winner == 1 && move + 1 < winnerCells.size()) window.OnCellClicked(loserCells[move].tier, loserCells[move].index);
  }
}

// Colour codes run from 2 to 11 and map to indexes 0 to 9 of this table. Code 2 is QColor(255, 0,
// 0) and code 11 is the last entry.
constexpr std::array<QColor, 10> kPieceColours{
    QColor(255, 0, 0),   QColor(7, 6, 245),  QColor(255, 255, 0), QColor(0, 128, 0), QColor(6, 252, 245),
    QColor(254, 3, 125), QColor(128, 255, 0), QColor(128, 0, 0),  QColor(0, 0, 0),   QColor(252, 252, 243)};

QColor PieceColour(int code) { return kPieceColours[static_cast<std::size_t>(code - 2)]; }

}  // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row.
class PieceColourDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsFollowTheDesign_data();
  void controlsFollowTheDesign();
  void discsShowThePairsBesideTheirOptions_data();
  void discsShowThePairsBesideTheirOptions();
  void windowHasStandardTitleBarButtons();
  void opensWithTheStoredPairSelected_data();
  void opensWithTheStoredPairSelected();
  void okWritesThePairUsedByTheNextGames_data();
  void okWritesThePairUsedByTheNextGames();
  void okWithNothingSelectedWritesNothing();
  void closeBoxAndEscCancel();
  void opensWhereTheBoardSettingsOpen();
};

void PieceColourDialogTest::controlsFollowTheDesign_data() {
  kolmaret::testing::AddDesignControlColumns();
  // A font size of 18 selects the design's bold Gothic at that size. The value 0 makes
  // VerifyDesignControl expect the dialog's own font instead.
  constexpr double kDesign = 18;
  constexpr double kDialogs = 0;
  // Rects are in twips, and VerifyDesignControl converts them with TwipsRect before comparing.
  QTest::newRow("Frame1") << "Frame1" << "QGroupBox" << "Form4" << "駒色の設定" << QRect(240, 240, 5175, 4695) << kDesign;
  QTest::newRow("Option1") << "Option1" << "QRadioButton" << "Frame1" << "赤・青" << QRect(480, 480, 1815, 495) << kDesign;
  QTest::newRow("Option2") << "Option2" << "QRadioButton" << "Frame1" << "黄・緑" << QRect(480, 1320, 1815, 495) << kDesign;
  QTest::newRow("Option3") << "Option3" << "QRadioButton" << "Frame1" << "空・桃" << QRect(480, 2160, 1815, 495) << kDesign;
  QTest::newRow("Option4") << "Option4" << "QRadioButton" << "Frame1" << "黄緑・茶" << QRect(480, 3000, 1815, 495)
                           << kDesign;
  // Option5 is narrower than the other options: 1575 twips wide instead of 1815.
  QTest::newRow("Option5") << "Option5" << "QRadioButton" << "Frame1" << "黒・白" << QRect(480, 3840, 1575, 495) << kDesign;
  QTest::newRow("Command1") << "Command1" << "QPushButton" << "Form4" << "OK" << QRect(4440, 5040, 975, 375) << kDialogs;
}

void PieceColourDialogTest::controlsFollowTheDesign() {
  FakePlatform platform;
  MainWindow window(platform.Get());
  // The check fetches the current row from inside the hook, and a fresh window and dialog are made
  // for each row.
  WithPieceColours(window, [](QDialog* dialog) { kolmaret::testing::VerifyDesignControl(dialog); });
}

void PieceColourDialogTest::discsShowThePairsBesideTheirOptions_data() {
  QTest::addColumn<int>("element");
  QTest::addColumn<QRect>("twips");
  QTest::addColumn<QColor>("colour");

  const std::array<const char*, 10> names{"赤", "青", "黄", "緑", "空", "桃", "黄緑", "茶", "黒", "白"};
  // Each option row has two discs. Even elements sit at x 2400 and odd ones at x 3480, with y =
  // 360 + 840·row. For example, element 5 has row 2, x 3480, y 2040, and code 7, which is
  // kPieceColours[5] = (254, 3, 125).
  for (int element = 0; element < 10; ++element) {
    const int row = element / 2;
    QTest::addRow("Image1(%d) %s", element, names[static_cast<std::size_t>(element)])
        << element << QRect(element % 2 == 0 ? 2400 : 3480, 360 + 840 * row, 735, 735) << PieceColour(element + 2);
  }
}

void PieceColourDialogTest::discsShowThePairsBesideTheirOptions() {
  QFETCH(int, element);
  QFETCH(QRect, twips);
  QFETCH(QColor, colour);

  FakePlatform platform;
  MainWindow window(platform.Get());
  WithPieceColours(window, [&](QDialog* dialog) {
    auto* disc = Control<QWidget>(dialog, "Image1", element);
    QVERIFY(disc != nullptr);
    QCOMPARE(disc->parentWidget()->objectName(), QStringLiteral("Frame1"));
    QCOMPARE(disc->geometry(), TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // The discs take no keyboard focus, so Tab moves only between the buttons.
    QCOMPARE(disc->focusPolicy(), Qt::NoFocus);
    QCOMPARE(CentrePixel(disc), colour);
    // Centred on its option's row.
    const QWidget* option = Option(dialog, element / 2 + 1);
    // Disc element 5 has its centre at y 2040 + 367.5 = 2407.5 twips, and Option3 has its centre
    // at 2160 + 247.5, the same value. The one pixel of slack allows for each rect being rounded
    // to pixels separately.
    QVERIFY(qAbs(disc->geometry().center().y() - option->geometry().center().y()) <= 1);
  });
}

void PieceColourDialogTest::windowHasStandardTitleBarButtons() {
  FakePlatform platform;
  MainWindow window(platform.Get());
  WithPieceColours(window, [](QDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), QStringLiteral("ゲームの設定"));
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->size(), QSize(374, 375));  // 5610 × 5625 twips
    const Qt::WindowFlags flags = dialog->windowFlags();
    // The minimize, maximize and close hints must be present, and the context help hint must be
    // absent.
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
  });
}

void PieceColourDialogTest::opensWithTheStoredPairSelected_data() {
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<int>("checked");

  // Pair n is made of codes 2n and 2n+1. So 6 and 7 select Option3, while swapped codes or codes
  // taken from two different pairs match no option.
  QTest::newRow("default red and blue") << 2 << 3 << 1;
  QTest::newRow("sky blue and pink") << 6 << 7 << 3;
  QTest::newRow("black and white") << 10 << 11 << 5;
  QTest::newRow("a pair swapped: none") << 3 << 2 << 0;
  QTest::newRow("first colour of one pair, second of another: none") << 4 << 7 << 0;
}

void PieceColourDialogTest::opensWithTheStoredPairSelected() {
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(int, checked);

  FakePlatform platform;
  MainWindow window(platform.Get());
  // Player 1's colour is set first, then player 2's, before the dialog is opened.
  kolmaret::testing::ChangeSettings(window, [&](kolmaret::GameSetup& next) { next.PlayerColour(1) = first; });
  kolmaret::testing::ChangeSettings(window, [&](kolmaret::GameSetup& next) { next.PlayerColour(2) = second; });
  WithPieceColours(window, [&](QDialog* dialog) { QCOMPARE(CheckedPair(dialog), checked); });
}

void PieceColourDialogTest::okWritesThePairUsedByTheNextGames_data() {
  QTest::addColumn<int>("pair");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<QString>("firstName");
  QTest::addColumn<QString>("secondName");

  // Each row gives the pair's two codes, plus the names that the winner message must show for each
  // player.
  QTest::newRow("赤・青") << 1 << 2 << 3 << "赤" << "青";
  QTest::newRow("黄・緑") << 2 << 4 << 5 << "黄" << "緑";
  QTest::newRow("空・桃") << 3 << 6 << 7 << "空" << "桃";
  QTest::newRow("黄緑・茶") << 4 << 8 << 9 << "黄緑" << "茶";
  QTest::newRow("黒・白") << 5 << 10 << 11 << "黒" << "白";
}

void PieceColourDialogTest::okWritesThePairUsedByTheNextGames() {
  QFETCH(int, pair);
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(QString, firstName);
  QFETCH(QString, secondName);

  FakePlatform platform;
  MainWindow window(platform.Get());
  // Start from a pair other than the one chosen, so writing it shows.
  kolmaret::testing::ChangeSettings(window, [&](kolmaret::GameSetup& next) { next.PlayerColour(1) = pair == 1 ? 4 : 2; });
  kolmaret::testing::ChangeSettings(window, [&](kolmaret::GameSetup& next) { next.PlayerColour(2) = pair == 1 ? 5 : 3; });
  WithPieceColours(window, [&](QDialog* dialog) {
    Choose(Option(dialog, pair));
    Click(Control<QPushButton>(dialog, "Command1"));
    // Clicking OK must hide the dialog.
    QVERIFY(!dialog->isVisible());
  });
  QCOMPARE(window.Settings().PlayerColour(1), first);
  QCOMPARE(window.Settings().PlayerColour(2), second);

  auto* winnerMessage = Control<QLabel>(&window, "Label8");
  PlayGameWonBy(window, 1);
  // The first game is won by player 1, so the message names the first colour of the chosen pair.
  QCOMPARE(winnerMessage->text(), firstName + QStringLiteral("の勝ち！"));
  // Base cells (1, 1) and (6, 2), both of the base board.
  const QImage board = window.Board()->grab().toImage();
  QCOMPARE(board.pixelColor(window.Board()->CellRect({1, 1, 1}).toRect().center()), PieceColour(first));
  QCOMPARE(board.pixelColor(window.Board()->CellRect({1, 6, 2}).toRect().center()), PieceColour(second));

  // A second game, this time won by player 2, checks the message for the second colour.
  PlayGameWonBy(window, 2);
  QCOMPARE(winnerMessage->text(), secondName + QStringLiteral("の勝ち！"));
}

void PieceColourDialogTest::okWithNothingSelectedWritesNothing() {
  FakePlatform platform;
  MainWindow window(platform.Get());
  // Codes 3 and 2 are a swapped pair, so the dialog opens with no option checked.
  kolmaret::testing::ChangeSettings(window, [&](kolmaret::GameSetup& next) { next.PlayerColour(1) = 3; });
  kolmaret::testing::ChangeSettings(window, [&](kolmaret::GameSetup& next) { next.PlayerColour(2) = 2; });
  WithPieceColours(window, [](QDialog* dialog) {
    QCOMPARE(CheckedPair(dialog), 0);
    Click(Control<QPushButton>(dialog, "Command1"));
    QVERIFY(!dialog->isVisible());
  });
  // Clicking OK with nothing selected leaves both stored codes as they were.
  QCOMPARE(window.Settings().PlayerColour(1), 3);
  QCOMPARE(window.Settings().PlayerColour(2), 2);
}

void PieceColourDialogTest::closeBoxAndEscCancel() {
  FakePlatform platform;
  MainWindow window(platform.Get());
  WithPieceColours(window, [](QDialog* dialog) {
    Choose(Option(dialog, 5));
    // Escape pressed on an option leaves the dialog showing, and only close() hides it.
    QTest::keyClick(Option(dialog, 5), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    dialog->close();
    QVERIFY(!dialog->isVisible());
  });
  // After the dialog closes this way, codes 2 and 3 are still stored, and reopening shows Option1,
  // so choosing Option5 did not persist.
  QCOMPARE(window.Settings().PlayerColour(1), 2);
  QCOMPARE(window.Settings().PlayerColour(2), 3);
  WithPieceColours(window, [](QDialog* dialog) { QCOMPARE(CheckedPair(dialog), 1); });
}

void PieceColourDialogTest::opensWhereTheBoardSettingsOpen() {
  FakePlatform platform;
  MainWindow window(platform.Get());
  // The window is moved away from the origin, so a dialog placed at the window's own corner would
  // not match the board settings position.
  window.move(40, 30);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QPoint boardSettings;
  // The board settings dialog, Form2, is opened first through its own menu item, and the top-left
  // of its frame is recorded.
  WithDialog(window, "メニュー盤設定", "Form2", [&](QDialog* dialog) { boardSettings = dialog->frameGeometry().topLeft(); });
  QPoint pieceColours;
  WithPieceColours(window, [&](QDialog* dialog) { pieceColours = dialog->frameGeometry().topLeft(); });
  // The board settings dialog must open away from the window's top-left, and the piece colour
  // dialog must open exactly where it did.
  QVERIFY(boardSettings != window.frameGeometry().topLeft());
  QCOMPARE(pieceColours, boardSettings);
}

KOLMARET_QTEST_MAIN(PieceColourDialogTest)
#include "piece_colour_dialog_test.moc"
