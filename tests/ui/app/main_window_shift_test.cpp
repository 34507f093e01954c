// SPDX-License-Identifier: MIT
// Shift arrows in the real window: frames and views moved a pitch, refusals beep once.
#include <QLabel>
#include <QtTest>
#include <map>

#include "support/controls.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/board/board_view.h"
#include "ui/widgets/board_widgets.h"

namespace kolmaret::testing {
namespace {

// A tier and one of its cells, counted row by row; -1 for its frame.
using Place = std::pair<int, int>;
using Geometries = std::map<Place, QRect>;

// Every frame and cell of the board, with where it is drawn.
Geometries BoardGeometries(GameWindow& table) {
  Geometries geometries;
  for (int tier = 1; tier <= kTierCount; ++tier) {
    geometries[{tier, -1}] = table.Board()->FrameRect(tier).toRect();
    for (int index = 0; index < TierCellCount(tier); ++index) geometries[{tier, index}] = table.CellRect(tier, index);
  }
  return geometries;
}

}  // namespace

class MainWindowShiftTest : public QObject {
  Q_OBJECT

 private slots:
  void arrowMovesTheTierAndThoseAbove_data();
  void arrowMovesTheTierAndThoseAbove();
  void refusedArrowBeepsOnceAndChangesNothing_data();
  void refusedArrowBeepsOnceAndChangesNothing();
};

void MainWindowShiftTest::arrowMovesTheTierAndThoseAbove_data() {
  QTest::addColumn<int>("layout");
  QTest::addColumn<int>("arrow");
  QTest::addColumn<QPoint>("step");               // in grid cells
  QTest::addColumn<QList<QPoint>>("frameTwips");  // tiers 1 to 5 afterwards
  QTest::addColumn<QString>("record");
  const auto figA = static_cast<int>(Layout::FigA);
  const auto figB = static_cast<int>(Layout::FigB);
  QTest::newRow("fig. A, tier 2 up")
      << figA << 0 << QPoint(0, -1)
      << QList<QPoint>{{1470, 1740}, {1470, 1740}, {1470, 3060}, {1470, 4380}, {1470, 5700}} << QStringLiteral("2Um");
  QTest::newRow("fig. A, tier 2 right")
      << figA << 2 << QPoint(1, 0)
      << QList<QPoint>{{1470, 1740}, {2790, 3060}, {2790, 4380}, {2790, 5700}, {2790, 7020}} << QStringLiteral("2Rm");
  QTest::newRow("fig. A, tier 5 right")
      << figA << 14 << QPoint(1, 0)
      << QList<QPoint>{{1470, 1740}, {1470, 3060}, {1470, 4380}, {1470, 5700}, {2790, 7020}} << QStringLiteral("5Rm");
  QTest::newRow("fig. B, tier 2 left")
      << figB << 1 << QPoint(-1, 0)
      << QList<QPoint>{{1470, 1740}, {1470, 3060}, {1470, 3060}, {2790, 4380}, {2790, 4380}} << QStringLiteral("2Lm");
  QTest::newRow("fig. B, tier 3 down")
      << figB << 7 << QPoint(0, 1)
      << QList<QPoint>{{1470, 1740}, {2790, 3060}, {2790, 4380}, {4110, 5700}, {4110, 5700}} << QStringLiteral("3Dm");
  QTest::newRow("fig. B, tier 4 up")
      << figB << 8 << QPoint(0, -1)
      << QList<QPoint>{{1470, 1740}, {2790, 3060}, {2790, 3060}, {4110, 3060}, {4110, 3060}} << QStringLiteral("4Um");
}

// A shift moves the chosen tier's frame and all its views, shown or not, one
// grid pitch; the tiers above go along, the tiers below stay, and no picture
// changes.
void MainWindowShiftTest::arrowMovesTheTierAndThoseAbove() {
  QFETCH(int, layout);
  QFETCH(int, arrow);
  QFETCH(QPoint, step);
  QFETCH(QList<QPoint>, frameTwips);
  QFETCH(QString, record);
  GameWindow table;
  ChangeSettings(table.window, [&](GameSetup& next) { next.StartLayout = static_cast<Layout>(layout); });
  table.Start();
  table.ClickBaseCell(6, 1);  // a piece on the base board, which never moves
  const Geometries before = BoardGeometries(table);
  const int chosenTier = arrow / 4 + 2;

  table.ClickArrow(arrow);

  QCOMPARE(table.fakes.beeper.beeps, 0);
  QCOMPARE(QString::fromStdString(table.window.Model().History().MoveRecord().at(1)), record);
  const Geometries after = BoardGeometries(table);
  for (const auto& [place, was] : before) {
    const QPoint moved = place.first >= chosenTier ? step * Pixels(1320) : QPoint();
    QVERIFY2(after.at(place) == was.translated(moved),
             qPrintable(QStringLiteral("tier %1 %2").arg(place.first).arg(place.second)));
  }
  for (int tier = 1; tier <= kTierCount; ++tier) {
    const QPoint twips = frameTwips.at(tier - 1);
    QCOMPARE(table.Board()->FrameRect(tier).toRect().topLeft(), QPoint(Pixels(twips.x()), Pixels(twips.y())));
    // Each tier's first cell lies 90 twips right of and 60 below its frame.
    QCOMPARE(table.CellRect(tier, 0).topLeft(), QPoint(Pixels(twips.x() + 90), Pixels(twips.y() + 60)));
  }

  // What is seen is the moved surface: every base cell shows the disc of the
  // topmost tier's cell there.
  const QImage board = table.Snapshot();
  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column) {
      QVERIFY(table.Board()->CellAt(BaseCellCentre(column, row)) == table.CellOver(column, row));
      const int code = column == 6 && row == 1 ? 2 : kEmptyCode;
      QVERIFY(SameColour(board.pixelColor(BaseCellCentre(column, row)), DiscColour(code)));
    }
  }
}

void MainWindowShiftTest::refusedArrowBeepsOnceAndChangesNothing_data() {
  QTest::addColumn<int>("layout");
  QTest::addColumn<int>("arrow");
  const auto figA = static_cast<int>(Layout::FigA);
  const auto figB = static_cast<int>(Layout::FigB);
  QTest::newRow("fig. A, tier 2 left") << figA << 1;
  QTest::newRow("fig. A, tier 2 down") << figA << 3;
  QTest::newRow("fig. A, tier 5 left") << figA << 13;
  QTest::newRow("fig. A, tier 5 down") << figA << 15;
  QTest::newRow("fig. B, tier 2 right") << figB << 2;
  QTest::newRow("fig. B, tier 2 down") << figB << 3;
  QTest::newRow("fig. B, tier 3 up") << figB << 4;
  QTest::newRow("fig. B, tier 3 left") << figB << 5;
}

void MainWindowShiftTest::refusedArrowBeepsOnceAndChangesNothing() {
  QFETCH(int, layout);
  QFETCH(int, arrow);
  GameWindow table;
  ChangeSettings(table.window, [&](GameSetup& next) { next.StartLayout = static_cast<Layout>(layout); });
  table.Start();
  const GameState before = table.window.State();
  const QImage shown = table.Snapshot();

  table.ClickArrow(arrow);

  QCOMPARE(table.fakes.beeper.beeps, 1);
  QCOMPARE(table.window.State(), before);
  QVERIFY(table.Snapshot() == shown);  // same board, move 1, player 1 to move
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::MainWindowShiftTest)
#include "main_window_shift_test.moc"
