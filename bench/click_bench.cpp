// SPDX-License-Identifier: MIT
// From a click on an empty cell until the board has painted it anew, through
// the real window on the offscreen platform.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "support/controls.h"
#include "support/fake_platform.h"
#include "ui/design/fonts.h"
#include "ui/app/main_window.h"
#include "ui/platform/desktop_platform.h"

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

// The moment a widget first paints, on a clock started before the click.
class PaintClock : public QObject {
 public:
  explicit PaintClock(const QElapsedTimer& clock) : clock_(clock) {}
  qint64 paintedNs = -1;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && paintedNs < 0) paintedNs = clock_.nsecsElapsed();
    return false;
  }

 private:
  const QElapsedTimer& clock_;
};

// Counts the games kept, through the real store, writing a real file.
class CountingFileStore final : public GameStore {
 public:
  explicit CountingFileStore(const QString& directory) : store_(directory) {}
  KeptGame Load() override { return store_.Load(); }
  QString Keep(const QByteArray& bytes) override {
    ++kept;
    return store_.Keep(bytes);
  }
  void Forget() override { store_.Forget(); }
  QString SetAside() override { return store_.SetAside(); }
  int kept = 0;

 private:
  AutosaveFileStore store_;
};

// The centre of the next empty cell to click, in board pixels; a new game
// once the board is full, every few dozen clicks.
class EmptyCells {
 public:
  // A game under way and drawn, before the first click is timed: a new
  // game's own repaint is no part of a click.
  void Start(MainWindow& window) {
    window.OnStart();
    QApplication::processEvents();
    next_ = 0;
  }

  QPoint Next(MainWindow& window) {
    if (next_ == order_.size()) Start(window);
    const QPoint cell = order_[next_++];
    return {(cell.x() * 88) + 16 + 40, (cell.y() * 88) + 32 + 40};
  }

 private:
  std::vector<QPoint> order_ = NoWinOrder();
  std::size_t next_ = order_.size();
};

}  // namespace

class ClickBench : public QObject {
  Q_OBJECT

 private slots:
  // The picture shows at once, as before moves were animated; an animation's
  // frames are measured by board_bench.
  void initTestCase() {
    RegisterFontSubstitutes();
    testing::UseTestSettings();
    QSettings(QSettings::UserScope, QStringLiteral("kolmaret"), QStringLiteral("kolmaret"))
        .setValue(QStringLiteral("view/animation"), false);
  }

  void PlacementClickToPicture() {
    testing::FakePlatform platform;
    MainWindow window(platform.Get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* board = window.centralWidget();
    EmptyCells cells;
    cells.Start(window);
    QBENCHMARK {
      const QPoint centre = cells.Next(window);
      QWidget* view = board;
      PaintCounter counter;
      view->installEventFilter(&counter);
      QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->mapFrom(board, centre));
      while (counter.paints == 0) QApplication::processEvents();
      view->removeEventFilter(&counter);
    }
    QCOMPARE(window.State().Winner, 0);
  }

  // The same click with the game kept in a real file on disk: the time until
  // the picture paints (the benchmark's result) and, printed beside it, the
  // time until the game is kept as well.
  void PlacementClickToPictureWithRealAutosave() {
    QTemporaryDir folder;
    testing::FakePlatform platform;
    CountingFileStore store(folder.path());
    MainWindow window({platform.beeper, platform.player, platform.records, platform.notifier, store, platform.files, {}});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* board = window.centralWidget();
    constexpr int kClicks = 300;
    std::vector<double> toPaint;
    std::vector<double> toKept;
    EmptyCells cells;
    for (int click = 0; click < kClicks; ++click) {
      const QPoint centre = cells.Next(window);
      QWidget* view = board;
      QElapsedTimer clock;
      PaintClock painted(clock);
      view->installEventFilter(&painted);
      const int keptBefore = store.kept;
      clock.start();
      QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->mapFrom(board, centre));
      while (painted.paintedNs < 0 || store.kept == keptBefore) QApplication::processEvents();
      toKept.push_back(clock.nsecsElapsed() / 1e6);
      toPaint.push_back(painted.paintedNs / 1e6);
      view->removeEventFilter(&painted);
    }
    std::sort(toPaint.begin(), toPaint.end());
    std::sort(toKept.begin(), toKept.end());
    const auto at = [](const std::vector<double>& sorted, double share) {
      return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
    };
    qInfo("click to picture: median %.3f ms, 90%% %.3f ms, max %.3f ms", at(toPaint, 0.5), at(toPaint, 0.9),
          toPaint.back());
    qInfo("click to game kept on disk: median %.3f ms, 90%% %.3f ms, max %.3f ms", at(toKept, 0.5), at(toKept, 0.9),
          toKept.back());
    QTest::setBenchmarkResult(at(toPaint, 0.5), QTest::WalltimeMilliseconds);
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("autosave.kolmaret"))));
  }
};

}  // namespace kolmaret

QTEST_MAIN(kolmaret::ClickBench)
#include "click_bench.moc"
