// SPDX-License-Identifier: MIT
// The painted board at 3840 × 2160 device pixels: a whole repaint, and one
// frame of each animation. Run with QT_SCALE_FACTOR=2 (bench/run.sh does), so
// the window is 1920 × 1080 logical pixels on the offscreen platform.
// QBENCHMARK's averages are warm; ColdFrames times the frames a player waits
// for once, each on a fresh window or a fresh size, which the averages hide.
// KOLMARET_COLD_RUNS sets how often each cold frame is taken (default 5);
// `board_bench -callgrind ColdFrame` counts each one's instructions instead.
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QPainter>
#include <QtGui/private/qfont_p.h>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <memory>
#include <vector>

#include "support/fake_platform.h"
#include "support/game_window.h"
#include "support/paint_probe.h"
#include "ui/design/fonts.h"
#include "ui/board/board_view.h"
#include "ui/app/main_window.h"

namespace kolmaret {

namespace {

constexpr QSize kBoardDevicePixels{3840, 2160};
// A step of a window being dragged smaller: 3 logical pixels each way at scale 2.
constexpr QSize kResizeStep{6, 6};
constexpr double kFrameBudgetMs = 8.0;
// The animation timer's first tick: 15 ms into a 120 ms placement fade, a
// 200 ms shift and a 250 ms turn.
constexpr double kFirstTickMs = 15.0;

int ColdRuns() {
  const int runs = qEnvironmentVariableIntValue("KOLMARET_COLD_RUNS");
  return runs > 0 ? runs : 5;
}

enum class Method { Image, Window };

const char* MethodName(Method method) { return method == Method::Image ? "image" : "window"; }

// Sizes the window so its board is `device` device pixels, without letting
// Qt paint: the next paint is the first at that size.
bool SizeBoard(MainWindow& window, QSize device) {
  BoardView* board = window.Board();
  const double ratio = window.devicePixelRatioF();
  window.resize(device / ratio + (window.size() - board->size()));
  return board->size() * ratio == device;
}

// Wall time, and the CPU time of the whole process (Qt may scale images on
// worker threads): on a shared machine the wall time also counts waiting for
// a core, the CPU time does not.
struct Duration {
  double wallMs = 0;
  double cpuMs = 0;
};

class Clock {
 public:
  Clock() {
    cpuStart_ = std::clock();
    wall_.start();
  }
  Duration Elapsed() const {
    return {static_cast<double>(wall_.nsecsElapsed()) / 1e6,
            static_cast<double>(std::clock() - cpuStart_) * 1000.0 / CLOCKS_PER_SEC};
  }
  qint64 WallMs() const { return wall_.elapsed(); }

 private:
  QElapsedTimer wall_;
  std::clock_t cpuStart_;
};

// An image of the board's device size to paint into, its pages touched.
QImage BoardImage(BoardView* board) {
  const double ratio = board->devicePixelRatioF();
  QImage image(board->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::black);
  return image;
}

// One paint, timed: through BoardView::PaintAt into `image`, or as Qt paints
// the window into its backing store. Either way the board must not have been
// painted since `paintsBefore`, as `probe` counts.
Duration TimeFirstPaint(BoardView* board, const testing::PaintProbe& probe, Method method, int paintsBefore,
                        double progress, bool frameOnly, QImage& image) {
  if (probe.Paints() != paintsBefore) qFatal("a paint came before the timed one; the frame is not cold");
  if (method == Method::Window) {
    // The frame Qt itself paints: what is dirty, once its update request is
    // handled.
    const Clock clock;
    while (probe.Paints() == paintsBefore && clock.WallMs() < 10000) QApplication::processEvents();
    const Duration taken = clock.Elapsed();
    if (probe.Paints() == paintsBefore) qFatal("Qt did not paint the board");
    return taken;
  }
  const Clock clock;
  {
    QPainter painter(&image);
    board->PaintAt(painter, progress, frameOnly);
  }
  return clock.Elapsed();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Report(const QString& what, Method method, QSize device, const std::vector<Duration>& runs) {
  std::vector<double> wall;
  std::vector<double> cpu;
  QString each;
  for (const Duration& run : runs) {
    wall.push_back(run.wallMs);
    cpu.push_back(run.cpuMs);
    each += QStringLiteral(" %1").arg(run.wallMs, 0, 'f', 1);
  }
  const double slowest = *std::max_element(wall.begin(), wall.end());
  std::printf("COLD %-48s [%-6s] %4dx%-4d median %6.1f ms  max %6.1f ms %s cpu median %6.1f max %6.1f | wall:%s\n",
              qPrintable(what), MethodName(method), device.width(), device.height(), Median(wall), slowest,
              slowest < kFrameBudgetMs ? "   " : "(!)", Median(cpu), *std::max_element(cpu.begin(), cpu.end()),
              qPrintable(each));
  std::fflush(stdout);
}

// Fig. A with rotation allowed and pieces on every tier.
void PlayOpening(testing::GameWindow& table) {
  testing::ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  for (const Move move : testing::Notated({"111", "211", "311", "411", "511", "166", "255", "344"})) {
    table.Play(move);
  }
}

enum class ColdKind { StartUp, NewSize, FirstFrame, ResizeStep };

struct ColdCase {
  const char* name;
  ColdKind kind;
  const char* move = nullptr;  // the move animated
  double durationMs = 0;       // its animation's length
  bool paintedAtSize = false;  // the board painted at its new size before the move
};

// (d) start-up on a HiDPI screen: a new window at its opening size, shown but
// not yet painted. (a) a window that gets a new size: every disc is made
// again for it. (b) the first frame of each animation, on a board just sized
// (nothing painted at the size yet) and on one already painted at it.
// (c) dragging the window smaller: a step to a size never painted before.
const ColdCase kColdCases[] = {
    {"(d) start-up, new window at scale 2", ColdKind::StartUp},
    {"(a) first paint at a new size", ColdKind::NewSize},
    {"(b) first frame, placement fade, size new", ColdKind::FirstFrame, "165", 120, false},
    {"(b) first frame, shift of tier 2, size new", ColdKind::FirstFrame, "2Rm", 200, false},
    {"(b) first frame, turn of tier 2, size new", ColdKind::FirstFrame, "2Rr", 250, false},
    {"(b) first frame, placement fade, size painted", ColdKind::FirstFrame, "165", 120, true},
    {"(b) first frame, shift of tier 2, size painted", ColdKind::FirstFrame, "2Rm", 200, true},
    {"(b) first frame, turn of tier 2, size painted", ColdKind::FirstFrame, "2Rr", 250, true},
    {"(c) first paint after a resize step of 6x6", ColdKind::ResizeStep},
};

// A window made ready for one cold frame: nothing painted since what made it
// cold. [image] paints an animation as at the timer's first tick, clipped to
// what its frames repaint: what the moving tiers sweep, or the placed cell.
struct ColdScene {
  std::unique_ptr<testing::FakePlatform> fakes;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<testing::GameWindow> table;
  BoardView* board = nullptr;
  std::unique_ptr<testing::PaintProbe> probe;  // attached to `board`, which it must not outlive
  int paints = 0;
  double progress = 1.0;
  bool frameOnly = false;
  QSize device;
  QImage image;  // for [image], made before the clock starts

  Duration Time(Method method) { return TimeFirstPaint(board, *probe, method, paints, progress, frameOnly, image); }
};

void Require(bool condition, const char* what) {
  if (!condition) qFatal("cold frame set-up failed: %s", what);
}

// Each cold frame starts with no font engine of an earlier run, so the
// glyphs Qt caches for a size are made again, as on a size the process has
// never painted. (QtTest's -callgrind runs a test function twice and counts
// the second.)
std::unique_ptr<ColdScene> MakeColdScene(const ColdCase& cold, Method method) {
  QFontCache::instance()->clear();
  auto scene = std::make_unique<ColdScene>();
  if (cold.kind == ColdKind::StartUp) {
    scene->fakes = std::make_unique<testing::FakePlatform>();
    scene->window = std::make_unique<MainWindow>(scene->fakes->Get());
    scene->window->show();
    scene->board = scene->window->Board();
    scene->probe = std::make_unique<testing::PaintProbe>(*scene->board);
    scene->device = scene->board->size() * scene->board->devicePixelRatioF();
    scene->paints = scene->probe->Paints();
    if (method == Method::Image) scene->image = BoardImage(scene->board);
    return scene;
  }
  scene->table = std::make_unique<testing::GameWindow>(std::nullopt, cold.kind == ColdKind::FirstFrame);
  testing::GameWindow& table = *scene->table;
  scene->board = table.Board();
  scene->probe = std::make_unique<testing::PaintProbe>(*scene->board);
  PlayOpening(table);
  scene->board->FinishAnimation();
  scene->device = kBoardDevicePixels;
  if (cold.kind == ColdKind::ResizeStep) {
    Require(SizeBoard(table.window, kBoardDevicePixels), "board size");
    scene->device -= kResizeStep;
  }
  QApplication::processEvents();
  Require(SizeBoard(table.window, scene->device), "board size");
  if (cold.kind == ColdKind::FirstFrame) {
    if (cold.paintedAtSize) QApplication::processEvents();
    scene->paints = scene->probe->Paints();
    table.Play(*ParseMove(cold.move).move);
    Require(scene->board->Animating(), "animation");
    scene->progress = kFirstTickMs / cold.durationMs;
    scene->frameOnly = true;
  } else {
    scene->paints = scene->probe->Paints();
  }
  if (method == Method::Image) scene->image = BoardImage(scene->board);
  return scene;
}

// What a resize costs the window before anything is painted: Qt gives it a
// new backing store of the window's device size, whose pages the kernel
// zeroes as they are first written. Timed as the offscreen platform does it
// (a QImage of the screen's format) and filled once, against filling the
// same image again.
void ReportNewBackingStore(int runs) {
  testing::GameWindow table;
  SizeBoard(table.window, kBoardDevicePixels);
  QApplication::processEvents();
  const QSize device = table.window.size() * table.window.devicePixelRatioF();
  std::vector<Duration> fresh;
  std::vector<Duration> again;
  for (int run = 0; run < runs; ++run) {
    const Clock first;
    QImage store(device, QImage::Format_RGB32);
    store.fill(Qt::black);
    fresh.push_back(first.Elapsed());
    const Clock second;
    store.fill(Qt::white);
    again.push_back(second.Elapsed());
  }
  Report(QStringLiteral("(e) a new backing store, made and filled"), Method::Image, device, fresh);
  Report(QStringLiteral("(e) the same store filled again"), Method::Image, device, again);
}

// The window's first paint at a new size without what its new backing
// store costs: the store is made at the new size and its pages written
// before the clock starts, so what is timed is the paint of the board and
// the panel and the copy to the screen.
void ReportPaintIntoReadyStore(int runs) {
  for (const ColdCase& cold : kColdCases) {
    if (cold.kind != ColdKind::NewSize && cold.kind != ColdKind::ResizeStep) continue;
    std::vector<Duration> taken;
    QSize device;
    for (int run = 0; run < runs; ++run) {
      const std::unique_ptr<ColdScene> scene = MakeColdScene(cold, Method::Window);
      MainWindow& window = scene->table->window;
      QBackingStore* store = window.backingStore();
      const QRect all(QPoint(), window.size());
      store->resize(all.size());
      store->beginPaint(all);
      {
        QPainter painter(store->paintDevice());
        painter.fillRect(all, Qt::black);
      }
      store->endPaint();
      device = scene->device;
      taken.push_back(scene->Time(Method::Window));
    }
    Report(QString::fromUtf8(cold.name) + QStringLiteral(", store ready"), Method::Window, device, taken);
  }
}

// A resize step before its paint: QWidget::resize until it returns, the
// resize events, the panel's layout and its mask included.
void ReportResizeCall(int runs) {
  std::vector<Duration> taken;
  for (int run = 0; run < runs; ++run) {
    testing::GameWindow table;
    PlayOpening(table);
    Require(SizeBoard(table.window, kBoardDevicePixels), "board size");
    QApplication::processEvents();
    const Clock clock;
    Require(SizeBoard(table.window, kBoardDevicePixels - kResizeStep), "board size");
    taken.push_back(clock.Elapsed());
  }
  Report(QStringLiteral("(c) the resize step itself, before its paint"), Method::Window,
         kBoardDevicePixels - kResizeStep, taken);
}

}  // namespace

class BoardBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterFontSubstitutes(); }
  // First, so its first start-up paint is the process's first paint too.
  void ColdFrames();
  void ColdFrame_data();
  void ColdFrame();
  void FullRepaint();
  void WindowRepaint();
  void AnimationFrame_data();
  void AnimationFrame();

 private:
  // A window of 3840 × 2160 device pixels in a game with pieces on every tier.
  static void Prepare(testing::GameWindow& table) {
    SizeBoard(table.window, kBoardDevicePixels);
    PlayOpening(table);
    QApplication::processEvents();
  }
};

void BoardBench::ColdFrames() {
  const int runs = ColdRuns();
  std::printf("Cold frames, each timed once on a fresh window or a fresh size, %d runs each, median and max\n"
              "of the wall time, then of the process's CPU time (which waits for no core);\n"
              "  [image]  BoardView::PaintAt into a QImage of the board's device size (ARGB32 premultiplied),\n"
              "  [window] QApplication::processEvents() until Qt has painted the board: its paint of the\n"
              "           dirty region into the offscreen backing store and the flush, the panel's controls\n"
              "           included. (!) marks a max over %.0f ms.\n",
              runs, kFrameBudgetMs);
  for (const ColdCase& cold : kColdCases) {
    for (const Method method : {Method::Image, Method::Window}) {
      std::vector<Duration> taken;
      QSize device;
      for (int run = 0; run < runs; ++run) {
        const std::unique_ptr<ColdScene> scene = MakeColdScene(cold, method);
        device = scene->device;
        taken.push_back(scene->Time(method));
      }
      Report(QString::fromUtf8(cold.name), method, device, taken);
    }
  }
  ReportNewBackingStore(runs);
  ReportPaintIntoReadyStore(runs);
  ReportResizeCall(runs);
}

// The same frames one at a time, for QtTest's own measures: -callgrind
// counts each one's instructions, which a shared machine's load leaves alone.
void BoardBench::ColdFrame_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<int>("method");
  for (std::size_t index = 0; index < std::size(kColdCases); ++index) {
    for (const Method method : {Method::Image, Method::Window}) {
      QTest::addRow("%s [%s]", kColdCases[index].name, MethodName(method))
          << static_cast<int>(index) << static_cast<int>(method);
    }
  }
}

void BoardBench::ColdFrame() {
  QFETCH(int, index);
  QFETCH(int, method);
  const std::unique_ptr<ColdScene> scene = MakeColdScene(kColdCases[index], static_cast<Method>(method));
  QBENCHMARK_ONCE { scene->Time(static_cast<Method>(method)); }
}

// The board painted whole into an image of its device size.
void BoardBench::FullRepaint() {
  testing::GameWindow table;
  Prepare(table);
  BoardView* board = table.Board();
  qInfo("board %dx%d logical, device ratio %.2f", board->width(), board->height(), board->devicePixelRatioF());
  QImage image(board->size() * board->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(board->devicePixelRatioF());
  QBENCHMARK {
    QPainter painter(&image);
    board->PaintAt(painter, 1.0, false);
  }
}

// The same through Qt's own repaint, the panel's text and the copy to the
// (offscreen) screen included.
void BoardBench::WindowRepaint() {
  testing::GameWindow table;
  Prepare(table);
  BoardView* board = table.Board();
  board->repaint();
  QBENCHMARK { board->repaint(); }
}

void BoardBench::AnimationFrame_data() {
  QTest::addColumn<QString>("move");
  QTest::newRow("placement") << QStringLiteral("165");
  QTest::newRow("shift of tier 2") << QStringLiteral("2Rm");
  QTest::newRow("turn of tier 2") << QStringLiteral("2Rr");
}

// One frame half-way through the move's animation, painted into an image of
// the window's device size.
void BoardBench::AnimationFrame() {
  QFETCH(QString, move);
  testing::GameWindow table(std::nullopt, true);
  Prepare(table);
  BoardView* board = table.Board();
  board->FinishAnimation();
  const int before = table.window.State().MoveCount;
  table.Play(*ParseMove(move.toStdString()).move);
  QCOMPARE(table.window.State().MoveCount, before + 1);
  QVERIFY(board->Animating());
  QImage image(board->size() * board->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(board->devicePixelRatioF());
  QBENCHMARK {
    QPainter painter(&image);
    board->PaintAt(painter, 0.5, true);
  }
}

}  // namespace kolmaret

QTEST_MAIN(kolmaret::BoardBench)
#include "board_bench.moc"
