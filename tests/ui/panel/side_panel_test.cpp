// SPDX-License-Identifier: MIT
// The side panel on its own: each button's move, the hint's mark, clicks through, sizes.
#include "ui/panel/side_panel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QtTest>
#include <array>
#include <set>

#include "rules/move.h"
#include "support/controls.h"
#include "support/qtest_suites.h"
#include "ui/board/board_view.h"
#include "ui/widgets/board_widgets.h"
#include "ui/design/fonts.h"

namespace kolmaret::testing {
namespace {

using Dir = ShiftDirection;
using Turn = RotateDirection;

// What the panel lies over: it counts the presses that reach it.
class Host : public QWidget {
 public:
  // Sized to the design, so the panel starts at the design's own scale.
  Host() { resize(DesignMapping::DesignSize()); }
  // Stays 0 unless a press passes through the panel to the host.
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

}  // namespace

class SidePanelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterFontSubstitutes(); }
  void everyControlStandsForItsOwnMoveAndNoControlForNone();
  void eachButtonReportsItsMove_data();
  void eachButtonReportsItsMove();
  void theHintMarksTheButtonOfItsMoveAlone();
  void clicksBesideTheControlsReachTheWidgetBelow();
  void controlsFollowTheSizeOfTheWidgetBelow_data();
  void controlsFollowTheSizeOfTheWidgetBelow();
  void showsWhatItIsTold();
  void longNamesAreShortenedToFitTheirLine_data();
  void longNamesAreShortenedToFitTheirLine();
};

// The window's controls, counted as it creates them: the arrows tier by tier
// up, left, right and down; the turn buttons left and right; the cells row
// by row.
void SidePanelTest::everyControlStandsForItsOwnMoveAndNoControlForNone() {
  // Pins CellMove at a few sample indices, including the first and last cell of tier 1 and the
  // overload taking a TierCell.
  QCOMPARE(BoardView::CellMove(1, 0), Move::Placement(1, 1, 1));
  QCOMPARE(BoardView::CellMove(1, 35), Move::Placement(1, 6, 6));
  QCOMPARE(BoardView::CellMove(2, 9), Move::Placement(2, 5, 2));
  QCOMPARE(BoardView::CellMove(5, 3), Move::Placement(5, 2, 2));
  QCOMPARE(BoardView::CellMove(TierCell{3, 2, 4}), Move::Placement(3, 2, 4));
  // Arrows start at tier 2, four per tier. Index 6 gives tier 6 / 4 + 2 = 3, and 6 % 4 = 2 picks
  // Right.
  QCOMPARE(SidePanel::ShiftArrowMove(0), Move::Shift(2, Dir::Up));
  QCOMPARE(SidePanel::ShiftArrowMove(6), Move::Shift(3, Dir::Right));
  QCOMPARE(SidePanel::ShiftArrowMove(15), Move::Shift(5, Dir::Down));
  // Two turn buttons per tier from tier 2, even indices Left. Index 7 gives tier 7 / 2 + 2 = 5,
  // and odd means Right.
  QCOMPARE(SidePanel::TurnButtonMove(0), Move::Rotation(2, Turn::Left));
  QCOMPARE(SidePanel::TurnButtonMove(7), Move::Rotation(5, Turn::Right));
  // Every index, in the order the design numbers them.
  constexpr std::array<Dir, 4> kArrows{Dir::Up, Dir::Left, Dir::Right, Dir::Down};
  // Checks the formula at every arrow index, not just the samples above.
  for (int index = 0; index < SidePanel::kShiftArrowCount; ++index) {
    QCOMPARE(SidePanel::ShiftArrowMove(index), Move::Shift(index / 4 + 2, kArrows[static_cast<std::size_t>(index % 4)]));
  }
  for (int index = 0; index < SidePanel::kTurnButtonCount; ++index) {
    QCOMPARE(SidePanel::TurnButtonMove(index), Move::Rotation(index / 2 + 2, index % 2 == 0 ? Turn::Left : Turn::Right));
  }
  // Indices one past either end, and tiers 0 and 6, must give a move whose notation does not parse
  // back into a move.
  for (const Move nothing : {SidePanel::ShiftArrowMove(-1), SidePanel::ShiftArrowMove(SidePanel::kShiftArrowCount),
                             SidePanel::TurnButtonMove(-1), SidePanel::TurnButtonMove(SidePanel::kTurnButtonCount),
                             BoardView::CellMove(0, 0), BoardView::CellMove(6, 0)}) {
    QVERIFY2(!ParseMove(nothing.Notation()).move, nothing.Notation().c_str());
  }
}

void SidePanelTest::eachButtonReportsItsMove_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("count");
  QTest::newRow("shift arrows") << QStringLiteral("Label4") << SidePanel::kShiftArrowCount;
  QTest::newRow("turn buttons") << QStringLiteral("Label3") << SidePanel::kTurnButtonCount;
}

// A click on Label4(index) or Label3(index) reports the move that index
// stands for, a different move for each; the button for a move is that one.
void SidePanelTest::eachButtonReportsItsMove() {
  QFETCH(QString, name);
  QFETCH(int, count);
  Host host;
  auto* panel = new SidePanel(&host);
  panel->SetTurnButtonsVisible(true);
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  std::vector<Move> chosen;
  // Collects every move the panel emits, so each click's report can be checked alone.
  connect(panel, &SidePanel::moveChosen, this, [&](Move move) { chosen.push_back(move); });
  std::set<std::string> moves;
  for (int index = 0; index < count; ++index) {
    auto* button = Control<ClickLabel>(&host, name, index);
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Exactly one move per click. The vector is cleared right after, so the next click starts from
    // empty.
    QCOMPARE(chosen.size(), std::size_t{1});
    const Move move = chosen.back();
    chosen.clear();
    QCOMPARE(move, name == QStringLiteral("Label4") ? SidePanel::ShiftArrowMove(index) : SidePanel::TurnButtonMove(index));
    QCOMPARE(move.Kind(), name == QStringLiteral("Label4") ? Action::Shift : Action::Rotation);
    // Button(move) must return the very widget clicked, so button-to-move and move-to-button
    // agree.
    QCOMPARE(panel->Button(move), button);
    moves.insert(move.Notation());
  }
  // Distinct notations equal the button count, so no two buttons share a move.
  QCOMPARE(static_cast<int>(moves.size()), count);
  // The panel's buttons keep their presses from reaching the host.
  QCOMPARE(host.presses, 0);
}

void SidePanelTest::theHintMarksTheButtonOfItsMoveAlone() {
  Host host;
  auto* panel = new SidePanel(&host);
  // Reads back every marked button as a move by its Index property. Any marked button not named
  // Label4 is read as a turn button.
  const auto marked = [&] {
    std::vector<Move> moves;
    for (ClickLabel* button : host.findChildren<ClickLabel*>()) {
      if (button->Marked()) {
        if (button->objectName() == QStringLiteral("Label4")) {
          moves.push_back(SidePanel::ShiftArrowMove(button->property("Index").toInt()));
        } else {
          moves.push_back(SidePanel::TurnButtonMove(button->property("Index").toInt()));
        }
      }
    }
    return moves;
  };
  // A new panel marks nothing.
  QVERIFY(marked().empty());
  panel->MarkHint(Move::Shift(4, Dir::Left));
  QCOMPARE(marked(), std::vector<Move>{Move::Shift(4, Dir::Left)});
  panel->MarkHint(Move::Rotation(3, Turn::Right));
  // Marking a new hint leaves only its button marked, so the previous mark is cleared.
  QCOMPARE(marked(), std::vector<Move>{Move::Rotation(3, Turn::Right)});
  // A placement clears the earlier mark and marks no button.
  panel->MarkHint(Move::Placement(1, 1, 1));  // the board rings a cell; no button stands for it
  QVERIFY(marked().empty());
  panel->MarkHint(Move::Shift(2, Dir::Down));
  // nullopt clears the mark set just before.
  panel->MarkHint(std::nullopt);
  QVERIFY(marked().empty());
}

// The panel covers what it lies over, yet only its controls in sight take
// a click: beside them, or where one is hidden, the click goes below.
void SidePanelTest::clicksBesideTheControlsReachTheWidgetBelow() {
  Host host;
  auto* panel = new SidePanel(&host);
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  QCOMPARE(panel->geometry(), host.rect());
  const QPoint board(200, 300);  // the base board's cells, far from the panel's controls
  // Though the panel covers the host, childAt finds nothing here. The panel takes no hit outside
  // its controls, so the click goes to the host.
  QCOMPARE(host.childAt(board), nullptr);
  QTest::mouseClick(&host, Qt::LeftButton, {}, board);
  QCOMPARE(host.presses, 1);

  auto* caption = Control<QLabel>(&host, QStringLiteral("Label1"), 2);
  const QPoint centre = caption->geometry().center();
  QCOMPARE(host.childAt(centre), caption);
  // Hiding a control takes its place out of the clickable area, and showing it gives that place
  // back.
  caption->hide();
  QCOMPARE(host.childAt(centre), nullptr);
  caption->show();
  QCOMPARE(host.childAt(centre), caption);
  // The turn buttons start hidden, and their place is the board's.
  auto* turn = Control<QLabel>(&host, QStringLiteral("Label3"), 0);
  // While hidden, the turn button's place belongs to the board.
  QVERIFY(turn->isHidden());
  QCOMPARE(host.childAt(turn->geometry().center()), nullptr);
  panel->SetTurnButtonsVisible(true);
  QCOMPARE(host.childAt(turn->geometry().center()), turn);
  // Resized, the mask follows the controls.
  host.resize(host.size() * 2);
  QCOMPARE(panel->geometry(), host.rect());
  QCOMPARE(host.childAt(turn->geometry().center()), turn);
  // The same board point, doubled, must still let clicks through.
  QCOMPARE(host.childAt(board * 2), nullptr);
}

void SidePanelTest::controlsFollowTheSizeOfTheWidgetBelow_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("the design") << QSize(1016, 714);
  QTest::newRow("smallest") << QSize(762, 535);
  QTest::newRow("large") << QSize(1900, 1000);
}

// Every control at its place of the design through the one mapping, its
// font scaled with it.
void SidePanelTest::controlsFollowTheSizeOfTheWidgetBelow() {
  QFETCH(QSize, size);
  Host host;
  new SidePanel(&host);
  const QFont designFont = Control<QLabel>(&host, QStringLiteral("Label6"))->font();
  host.resize(size);
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  // Each control must sit exactly where the same mapping puts its design rectangle in twips.
  // Label8 and HintLine share one rectangle.
  const DesignMapping mapping = DesignMapping::Fit(size);
  struct Place {
    const char* name;
    int index;
    QRect twips;
  };
  // Index -1 looks up a control that has no Index; the others pick one control of a numbered set.
  for (const Place& place : {Place{"Label5", -1, {3240, 360, 4335, 975}}, Place{"Label6", -1, {8520, 600, 1335, 495}},
                             Place{"Label7", -1, {10080, 600, 1335, 495}}, Place{"Label8", -1, {10080, 9720, 4695, 735}},
                             Place{"Label9", -1, {12240, 600, 1215, 495}}, Place{"Image6", -1, {13440, 480, 615, 615}},
                             Place{"HintLine", -1, {10080, 9720, 4695, 735}}, Place{"Label1", 0, {10080, 1800, 1335, 495}},
                             Place{"Label1", 4, {10080, 8160, 1335, 495}}, Place{"Label2", 0, {13680, 1800, 1215, 495}},
                             Place{"Label3", 7, {14400, 8160, 615, 495}}, Place{"Label4", 0, {12360, 2760, 615, 375}},
                             Place{"Label4", 15, {12360, 8760, 615, 375}}}) {
    auto* control = Control<QWidget>(&host, QString::fromUtf8(place.name), place.index);
    QVERIFY2(control != nullptr, place.name);
    QCOMPARE(control->geometry(), mapping.WidgetRect(place.twips));
  }
  // The font was read before the resize, so it is the design font. After the resize it must equal
  // that font scaled by the mapping.
  QCOMPARE(Control<QLabel>(&host, QStringLiteral("Label6"))->font(), mapping.ScaledFont(designFont));
}

void SidePanelTest::showsWhatItIsTold() {
  Host host;
  auto* panel = new SidePanel(&host);
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  auto* number = Control<QLabel>(&host, QStringLiteral("Label7"));
  auto* winner = Control<QLabel>(&host, QStringLiteral("Label8"));
  auto* hint = Control<QLabel>(&host, QStringLiteral("HintLine"));
  auto* turn = Control<PictureView>(&host, QStringLiteral("Image6"));
  // Both the turn picture and the hint line start hidden.
  QVERIFY(turn->isHidden() && hint->isHidden());
  panel->ShowMoveNumber(12);
  QCOMPARE(number->text(), QStringLiteral("12"));
  panel->ShowTurn(3);
  QVERIFY(!turn->isHidden());
  QCOMPARE(turn->PictureCode(), 3);
  panel->ShowWinner(QStringLiteral("赤の勝ち！"));
  QVERIFY(!winner->isHidden());
  QCOMPARE(winner->text(), QStringLiteral("赤の勝ち！"));
  QCOMPARE(host.childAt(winner->geometry().center()), winner);
  // Empty text hides the winner, clears its text and takes its place out of the clickable area.
  panel->ShowWinner(QString());
  QVERIFY(winner->isHidden());
  QVERIFY(winner->text().isEmpty());
  QCOMPARE(host.childAt(winner->geometry().center()), nullptr);
  panel->ShowHintLine(QStringLiteral("この手で勝てます。"));
  QVERIFY(!hint->isHidden());
  QCOMPARE(hint->text(), QStringLiteral("この手で勝てます。"));
  // An empty hint hides the line and clears it, as for the winner.
  panel->ShowHintLine(QString());
  QVERIFY(hint->isHidden());
  QVERIFY(hint->text().isEmpty());
}

// Lines the network game shows, with the longest note of each language: the
// host's while failed joins keep its guest out (the undo's note comes only
// with the guest there).
const QString kJapaneseLine = QStringLiteral("▶ %1　対　%2（接続なし・参加受付を1分間停止中）");
// %1 and %2 take the two names; both lines are full network-game lines with the longest note.
const QString kEnglishLine = QStringLiteral("▶ %1 vs %2 (not connected; joining refused for a minute)");

void SidePanelTest::longNamesAreShortenedToFitTheirLine_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::addColumn<bool>("shortened");
  // The Latin name below has the same length, made of wide letters.
  const QString kanji = QStringLiteral("寿限無寿限無五劫の擦り切れ海砂利水魚の水");  // 20, the most a name has
  const QString latin(20, QLatin1Char('W'));
  const QSize design(1016, 714);
  QTest::newRow("names that fit") << design << QStringLiteral("▶ %1　対　%2") << QStringLiteral("Hana")
                                  << QStringLiteral("Kai") << false;
  QTest::newRow("longest, Japanese") << design << kJapaneseLine << kanji << kanji << true;
  QTest::newRow("longest, English") << design << kEnglishLine << latin << latin << true;
  QTest::newRow("one long, one short") << design << kEnglishLine << QStringLiteral("Kai") << latin << true;
  QTest::newRow("undo asked") << design << QStringLiteral("▶ %1（元に戻す：返事待ち）　対　%2") << kanji << latin << true;
  // The smallest window leaves the least room, so even one long name must be shortened.
  QTest::newRow("longest, smallest window") << QSize(762, 535) << kJapaneseLine << kanji << latin << true;
}

void SidePanelTest::longNamesAreShortenedToFitTheirLine() {
  QFETCH(QSize, size);
  QFETCH(QString, line);
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(bool, shortened);
  Host host;
  auto* panel = new SidePanel(&host);
  host.resize(size);
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  auto* names = Control<QLabel>(&host, QStringLiteral("PlayerNames"));
  // Given the whole line template and both names; the panel fills them in itself.
  panel->ShowPlayers(line, first, second);

  // The full line, names in place. The accessible name always holds it, shortened or not.
  const QString whole = line.arg(first, second);
  QVERIFY(names->isVisible());
  QCOMPARE(names->accessibleName(), whole);
  // Whatever text is shown must fit the label's contents width in its own font.
  QVERIFY(QFontMetrics(names->font()).horizontalAdvance(names->text()) <= names->contentsRect().width());
  if (!shortened) {
    QCOMPARE(names->text(), whole);
    QVERIFY(names->toolTip().isEmpty());
    return;
  }
  // When shortened, the tooltip carries the whole line and the text carries an ellipsis, U+2026.
  QCOMPARE(names->toolTip(), whole);
  QVERIFY(names->text().contains(QChar(0x2026)));
  // The marks and what stands between the names stay, and each name keeps
  // its beginning, a short one the whole of it.
  const QStringList around = line.split(QRegularExpression(QStringLiteral("%[12]")));
  // Each name keeps its first three characters. A three-letter name such as Kai is kept whole.
  QVERIFY(names->text().startsWith(around[0] + first.left(3)));
  QVERIFY(names->text().contains(around[1] + second.left(3)));
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::SidePanelTest)
#include "side_panel_test.moc"
