// SPDX-License-Identifier: MIT
// From a click on an empty cell until that cell's view has painted its new
// picture, through the real window on the offscreen platform.
#include <QApplication>
#include <QtTest>

#include "support/controls.h"
#include "support/fake_platform.h"
#include "ui/fonts.h"
#include "ui/main_window/form1.h"

namespace kolmaret {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Base cells in an order whose colours, alternating red and blue, never make
// five in a row: along every line the pattern (x + 2y) mod 4 < 2 changes
// within four cells, so a whole board can be filled without a win.
std::vector<QPoint> NoWinOrder() {
  std::vector<QPoint> first;
  std::vector<QPoint> second;
  for (int y = 1; y <= kBaseSide; ++y) {
    for (int x = 1; x <= kBaseSide; ++x) ((x + 2 * y) % 4 < 2 ? first : second).emplace_back(x, y);
  }
  std::vector<QPoint> order;
  for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
    order.push_back(first[i]);
    order.push_back(second[i]);
  }
  return order;
}

}  // namespace

class ClickBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterFontSubstitutes(); }

  void PlacementClickToPicture() {
    testing::FakePlatform platform;
    Form1 window(platform.Get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* board = window.centralWidget();
    const std::vector<QPoint> order = NoWinOrder();
    std::size_t next = order.size();
    QBENCHMARK {
      if (next == order.size()) {  // board full: a new game, once every few dozen clicks
        window.StartMenuClick();
        QApplication::processEvents();
        next = 0;
      }
      const QPoint cell = order[next++];
      const QPoint centre((cell.x() * 88) + 16 + 40, (cell.y() * 88) + 32 + 40);
      QWidget* view = board->childAt(centre);
      PaintCounter counter;
      view->installEventFilter(&counter);
      QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->mapFrom(board, centre));
      while (counter.paints == 0) QApplication::processEvents();
      view->removeEventFilter(&counter);
    }
    QCOMPARE(window.State().GameOver, 0);
  }
};

}  // namespace kolmaret

QTEST_MAIN(kolmaret::ClickBench)
#include "click_bench.moc"
