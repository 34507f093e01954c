// SPDX-License-Identifier: MIT
// The marks lie where their move was made and never on a disc's inner two thirds.
#include "ui/board/mark_shapes.h"

#include <QPainterPathStroker>
#include <QtTest>

#include "rules/move.h"
#include "state/new_game.h"
#include "support/qtest_suites.h"
#include "ui/board/board_geometry.h"
#include "ui/board/board_places.h"
#include "ui/design/design_mapping.h"
#include "ui/design/disc_painting.h"

namespace kolmaret {
namespace {

using Dir = ShiftDirection;
using Turn = RotateDirection;

// The inner two thirds of the disc drawn in `cell`.
QPainterPath DiscInside(const QRectF& cell) {
  const double radius = cell.width() * discs::kDesignRadius / discs::kDesignSquare * 2.0 / 3.0;
  QPainterPath inside;
  inside.addEllipse(cell.center(), radius, radius);
  return inside;
}

// What a mark covers once stroked: the dark pen under it is twice as wide.
QPainterPath Covered(const QPainterPath& path, double width) {
  QPainterPathStroker stroker;
  stroker.setWidth(width * 2);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(path);
}

GameState FigA() {
  GameSetup settings;
  GameState state;
  StartGame(state, settings);
  return state;
}

// No mark may enter the inner two thirds of any disc in sight.
bool LeavesEveryDiscInside(const DesignMapping& mapping, const GameState& state, const QPainterPath& covered) {
  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column) {
      const TierCell cell = VisibleCell(state, {column, row});
      if (covered.intersects(DiscInside(CellPlace(mapping, state, cell)))) return false;
    }
  }
  return true;
}

}  // namespace

class MarkShapesTest : public QObject {
  Q_OBJECT

 private slots:
  void lastMoveMarksLieWhereTheMoveWasMade_data();
  void lastMoveMarksLieWhereTheMoveWasMade();
  void lineChainsRingEachDiscOnItsRim_data();
  void lineChainsRingEachDiscOnItsRim();
  void hintRingLiesInsideItsCell();
};

void MarkShapesTest::lastMoveMarksLieWhereTheMoveWasMade_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QString>("move");
  QTest::addColumn<int>("strokes");  // separate lines of the shape
  for (const QSize size : {QSize(1016, 714), QSize(762, 535), QSize(2032, 1428)}) {
    const auto row = [&](const char* notation, int strokes) {
      QTest::addRow("%s at %dx%d", notation, size.width(), size.height()) << size << QString::fromUtf8(notation) << strokes;
    };
    row("111", 4);  // four corners
    row("344", 4);
    row("2Um", 4);  // a chevron between each two cells of the leading edge of tier 2 (side 5)
    row("2Lm", 4);
    row("5Rm", 1);  // tier 5 has two cells a side
    row("4Dm", 2);
    row("2Lr", 8);  // an arc and a head at each corner
    row("5Rr", 8);
  }
}

// Each move kind's mark lies at its cell or frame, within the reach the
// board repaints, and never on a disc's inner two thirds.
void MarkShapesTest::lastMoveMarksLieWhereTheMoveWasMade() {
  QFETCH(QSize, size);
  QFETCH(QString, move);
  QFETCH(int, strokes);
  const DesignMapping mapping = DesignMapping::Fit(size);
  const GameState state = FigA();
  const Move played = *ParseMove(move.toStdString()).move;
  const double pen = mapping.Scale() * 1.5;
  const double pitch = mapping.Length(kGridPitch);
  const double border = mapping.Length(75) / 2;
  const int tier = played.Tier();
  QPainterPath path;
  QRectF marked;  // the cell or frame the mark belongs to
  switch (played.Kind()) {
    case Action::Placement:
      marked = CellPlace(mapping, state, {tier, played.X(), played.Y()});
      path = marks::PlacementBrackets(marked, pen);
      // Inside the cell, the brackets' arms along its corners.
      QCOMPARE(path.boundingRect(), marked.adjusted(pen, pen, -pen, -pen));
      break;
    case Action::Shift: {
      marked = FramePlace(mapping, state, tier);
      std::vector<QRectF> diagonal;
      for (int k = 1; k <= TierSide(tier); ++k) diagonal.push_back(CellPlace(mapping, state, {tier, k, k}));
      path = marks::ShiftChevrons(marked, diagonal, pitch, border, played.ShiftDir());
      // On the leading edge's border, pointing ahead.
      const QRectF box = path.boundingRect();
      switch (played.ShiftDir()) {
        case Dir::Up: QVERIFY(std::abs(box.top() - (marked.top() + border - pitch * 0.016)) < 1e-9); break;
        case Dir::Down: QVERIFY(std::abs(box.bottom() - (marked.bottom() - border + pitch * 0.016)) < 1e-9); break;
        case Dir::Left: QVERIFY(std::abs(box.left() - (marked.left() + border - pitch * 0.016)) < 1e-9); break;
        case Dir::Right: QVERIFY(std::abs(box.right() - (marked.right() - border + pitch * 0.016)) < 1e-9); break;
      }
      break;
    }
    case Action::Rotation: {
      marked = FramePlace(mapping, state, tier);
      path = marks::TurnArrows(marked, pitch, played.RotateDir());
      // Round each corner of the frame, no farther than the arcs' radius.
      const double radius = pitch * 0.14;
      QVERIFY(marked.adjusted(-radius, -radius, radius, radius).contains(path.boundingRect()));
      for (const QPointF corner : {marked.topLeft(), marked.topRight(), marked.bottomLeft(), marked.bottomRight()}) {
        QVERIFY(path.intersects(QRectF(corner - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius))));
      }
      break;
    }
    case Action::None:
      QFAIL("no move");
  }
  int moves = 0;
  for (int i = 0; i < path.elementCount(); ++i) moves += path.elementAt(i).isMoveTo() ? 1 : 0;
  QCOMPARE(moves, strokes);
  const int reach = marks::Reach(pitch);
  const QPainterPath covered = Covered(path, pen);
  QVERIFY(marked.toAlignedRect().adjusted(-reach, -reach, reach, reach).contains(covered.boundingRect().toAlignedRect()));
  QVERIFY(LeavesEveryDiscInside(mapping, state, covered));
}

void MarkShapesTest::lineChainsRingEachDiscOnItsRim_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QList<QPoint>>("cells");  // of the base, in line order
  QTest::newRow("row") << QSize(1016, 714) << QList<QPoint>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
  QTest::newRow("column, large") << QSize(2032, 1428) << QList<QPoint>{{6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}};
  QTest::newRow("diagonal, small") << QSize(762, 535) << QList<QPoint>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
}

// A ring on the rim of each disc, linked across the gaps, clear of every
// disc's inner two thirds even stroked as the winner's line is.
void MarkShapesTest::lineChainsRingEachDiscOnItsRim() {
  QFETCH(QSize, size);
  QFETCH(QList<QPoint>, cells);
  const DesignMapping mapping = DesignMapping::Fit(size);
  std::vector<QRectF> rects;
  for (const QPoint cell : cells) rects.push_back(CellPlace(mapping, FigA(), {1, cell.x(), cell.y()}));
  const QPainterPath path = marks::LineChain(rects);
  const double radius = rects.front().width() * 0.46;
  const QRectF ends = QRectF(rects.front().center(), rects.back().center()).normalized();
  QCOMPARE(path.boundingRect(), ends.adjusted(-radius, -radius, radius, radius));
  // A ring for each disc and a link for each gap.
  int moves = 0;
  for (int i = 0; i < path.elementCount(); ++i) moves += path.elementAt(i).isMoveTo() ? 1 : 0;
  QCOMPARE(moves, 2 * cells.size() - 1);
  const QPainterPath covered = Covered(path, mapping.Scale() * 2.0);
  for (const QRectF& rect : rects) {
    QVERIFY(!covered.intersects(DiscInside(rect)));
    QVERIFY(covered.contains(rect.center() + QPointF(0, -radius)));  // on the rim at the top
  }
}

void MarkShapesTest::hintRingLiesInsideItsCell() {
  for (const QSize size : {QSize(1016, 714), QSize(762, 535), QSize(2032, 1428)}) {
    const DesignMapping mapping = DesignMapping::Fit(size);
    const QRectF cell = CellPlace(mapping, FigA(), {1, 3, 3});
    const double width = mapping.Length(60);
    const QRectF ring = marks::HintRing(cell, width);
    // The pen's outer edge meets the cell's edge; its inner edge stays off
    // the disc's inner two thirds.
    QCOMPARE(ring.adjusted(-width / 2, -width / 2, width / 2, width / 2), cell);
    const double inner = ring.width() / 2 - width / 2;
    QVERIFY(inner > cell.width() * discs::kDesignRadius / discs::kDesignSquare * 2.0 / 3.0);
  }
}

}  // namespace kolmaret

KOLMARET_QTEST_MAIN(kolmaret::MarkShapesTest)
#include "mark_shapes_test.moc"
