// SPDX-License-Identifier: MIT
// The review graph's mapping both ways, its edges for proven results, and its keys.
#include "ui/dialogs/review_graph.h"

#include <QSignalSpy>
#include <QtTest>
#include <vector>

#include "support/qtest_suites.h"

namespace kolmaret::testing {

// Each test slot calls GraphHeight, GraphPoint, GraphIndexAt or a ReviewGraph directly, without
// opening a window.
class ReviewGraphTest : public QObject {
  Q_OBJECT

 private slots:
  void provenResultsSitOnTheEdgesAndEstimatesBetween_data();
  void provenResultsSitOnTheEdgesAndEstimatesBetween();
  void aPointAndItsColumnMapBothWays_data();
  void aPointAndItsColumnMapBothWays();
  void keysChooseAPositionAsAClickOnItsPointWould_data();
  void keysChooseAPositionAsAClickOnItsPointWould();
};

void ReviewGraphTest::provenResultsSitOnTheEdgesAndEstimatesBetween_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("value");
  QTest::addColumn<double>("lowest");
  QTest::addColumn<double>("highest");
  // Each row stores the score kind as an int, and the test casts it back to engine::Score::Kind.
  const auto row = [](const char* name, engine::Score::Kind kind, int value, double lowest, double highest) {
    QTest::newRow(name) << static_cast<int>(kind) << value << lowest << highest;
  };
  // A proven win maps to 1 and a proven loss to -1, whatever the distance. Estimates grow with
  // their value but stay inside the edges: even ±1000000 must land between 0.85 and 0.9 in size.
  row("a win at once", engine::Score::Kind::Win, 0, 1.0, 1.0);
  row("a win in 5", engine::Score::Kind::Win, 5, 1.0, 1.0);
  row("a loss in 1", engine::Score::Kind::Loss, 1, -1.0, -1.0);
  row("even", engine::Score::Kind::Estimate, 0, 0.0, 0.0);
  row("a small edge", engine::Score::Kind::Estimate, 30, 0.05, 0.15);
  row("a four ahead", engine::Score::Kind::Estimate, 300, 0.44, 0.46);
  row("far ahead, still below the edge", engine::Score::Kind::Estimate, 1000000, 0.85, 0.9);
  row("far behind, still above the edge", engine::Score::Kind::Estimate, -1000000, -0.9, -0.85);
}

void ReviewGraphTest::provenResultsSitOnTheEdgesAndEstimatesBetween() {
  QFETCH(int, kind);
  QFETCH(int, value);
  QFETCH(double, lowest);
  QFETCH(double, highest);
  const double height = GraphHeight({static_cast<engine::Score::Kind>(kind), value});
  // If the check fails, the message shows the computed height.
  QVERIFY2(height >= lowest && height <= highest, qPrintable(QString::number(height)));
}

void ReviewGraphTest::aPointAndItsColumnMapBothWays_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("count");
  QTest::addColumn<double>("height");
  QTest::addColumn<QPointF>("point");
  // An area 100 wide and 50 high from (10, 20).
  QTest::newRow("the only position, even") << 0 << 1 << 0.0 << QPointF(60, 45);
  QTest::newRow("the first of five, won") << 0 << 5 << 1.0 << QPointF(10, 20);
  QTest::newRow("the last of five, lost") << 4 << 5 << -1.0 << QPointF(110, 70);
  QTest::newRow("the middle of five, half way up") << 2 << 5 << 0.5 << QPointF(60, 32.5);
}

void ReviewGraphTest::aPointAndItsColumnMapBothWays() {
  QFETCH(int, index);
  QFETCH(int, count);
  QFETCH(double, height);
  QFETCH(QPointF, point);
  const QRectF area(10, 20, 100, 50);
  QCOMPARE(GraphPoint(area, static_cast<std::size_t>(index), static_cast<std::size_t>(count), height), point);
  // GraphIndexAt must turn the x of each point back into its own index.
  QCOMPARE(GraphIndexAt(area, static_cast<std::size_t>(count), point.x()), std::optional<std::size_t>(index));
  // A click near the point, short of half way to the next, finds it too.
  QCOMPARE(GraphIndexAt(area, static_cast<std::size_t>(count), point.x() + 4), std::optional<std::size_t>(index));
  // With no positions at all, no x maps to an index.
  QCOMPARE(GraphIndexAt(area, 0, point.x()), std::nullopt);
}

void ReviewGraphTest::keysChooseAPositionAsAClickOnItsPointWould_data() {
  QTest::addColumn<int>("analysed");  // of a game of 8 moves, 9 positions
  QTest::addColumn<int>("current");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("control");
  QTest::addColumn<int>("chosen");  // -1: nothing
  // Index 4 is the last analysed position when 5 are analysed. Right from it, or Left or Home from
  // 0, emits nothing, because the current position would not change.
  QTest::newRow("right to the next") << 5 << 2 << int(Qt::Key_Right) << false << 3;
  QTest::newRow("left to the one before") << 5 << 2 << int(Qt::Key_Left) << false << 1;
  QTest::newRow("home to the start") << 5 << 3 << int(Qt::Key_Home) << false << 0;
  QTest::newRow("end to the last analysed") << 5 << 1 << int(Qt::Key_End) << false << 4;
  QTest::newRow("right stops at the last analysed") << 5 << 4 << int(Qt::Key_Right) << false << -1;
  // From position 7, which has not been analysed yet, Left goes to 4, the last analysed position,
  // rather than to 6.
  QTest::newRow("left from a position not analysed yet") << 5 << 7 << int(Qt::Key_Left) << false << 4;
  QTest::newRow("left stops at the start") << 5 << 0 << int(Qt::Key_Left) << false << -1;
  QTest::newRow("home at the start stays") << 5 << 0 << int(Qt::Key_Home) << false << -1;
  QTest::newRow("a key with Ctrl is not the graph's") << 5 << 2 << int(Qt::Key_Right) << true << -1;
  // End with nothing analysed emits nothing.
  QTest::newRow("nothing analysed, nowhere to go") << 0 << 0 << int(Qt::Key_End) << false << -1;
}

void ReviewGraphTest::keysChooseAPositionAsAClickOnItsPointWould() {
  QFETCH(int, analysed);
  QFETCH(int, current);
  QFETCH(int, key);
  QFETCH(bool, control);
  QFETCH(int, chosen);
  engine::Review review;
  // Eight moves give nine positions, but `positions` holds only the analysed ones, so its size
  // caps where the keys can go.
  review.moves.assign(8, Move::Placement(1, 1, 1));  // only their number counts here
  review.positions.resize(static_cast<std::size_t>(analysed));
  ReviewGraph graph;
  graph.Show(review, static_cast<std::size_t>(current));
  // The spy records each emission of `chosen`, and its first argument is read back as a
  // std::size_t index.
  QSignalSpy spy(&graph, &ReviewGraph::chosen);
  QTest::keyClick(&graph, static_cast<Qt::Key>(key), control ? Qt::ControlModifier : Qt::NoModifier);
  // A negative `chosen` in the row means the key press must emit nothing.
  if (chosen < 0) {
    QCOMPARE(spy.count(), 0);
  } else {
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.front().front().value<std::size_t>(), static_cast<std::size_t>(chosen));
  }
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::ReviewGraphTest)
#include "review_graph_test.moc"
