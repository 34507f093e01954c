// SPDX-License-Identifier: MIT
// The painted board at 3840 × 2160 device pixels: a whole repaint, and one
// frame of each animation. Run with QT_SCALE_FACTOR=2 (bench/run.sh does), so
// the window is 1920 × 1080 logical pixels on the offscreen platform.
// QBENCHMARK's averages are warm; ColdFrames times the frames a player waits
// for once, each on a fresh window or a fresh size, which the averages hide.
// KOLMARET_COLD_RUNS sets how often each cold frame is taken (default 5).
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "support/fake_platform.h"
#include "support/game_window.h"
#include "ui/fonts.h"
#include "ui/main_window/board_view.h"
#include "ui/main_window/form1.h"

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
bool SizeBoard(Form1& window, QSize device) {
  BoardView* board = window.Board();
  const double ratio = window.devicePixelRatioF();
  window.resize(device / ratio + (window.size() - board->size()));
  return board->size() * ratio == device;
}

double Milliseconds(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

// One paint, timed: through BoardView::PaintAt into an image of the board's
// device size, or as Qt paints the window into its backing store.
// Either way the board must not have been painted since `paintsBefore`.
double TimeFirstPaint(BoardView* board, Method method, int paintsBefore, double progress, bool frameOnly) {
  if (board->Paints() != paintsBefore) qFatal("a paint came before the timed one; the frame is not cold");
  QElapsedTimer clock;
  if (method == Method::Window) {
    // The frame Qt itself paints: what is dirty, once its update request is
    // handled.
    clock.start();
    while (board->Paints() == paintsBefore && clock.elapsed() < 10000) QApplication::processEvents();
    if (board->Paints() == paintsBefore) qFatal("Qt did not paint the board");
    return Milliseconds(clock);
  }
  const double ratio = board->devicePixelRatioF();
  QImage image(board->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::black);  // its pages touched before the clock starts
  clock.start();
  {
    QPainter painter(&image);
    board->PaintAt(painter, progress, frameOnly);
  }
  return Milliseconds(clock);
}

void Report(const QString& what, Method method, QSize device, std::vector<double> ms) {
  const std::vector<double> inOrder = ms;
  std::sort(ms.begin(), ms.end());
  const double median = ms.size() % 2 == 1 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
  QString runs;
  for (const double value : inOrder) runs += QStringLiteral(" %1").arg(value, 0, 'f', 1);
  std::printf("COLD %-46s [%-6s] %4dx%-4d median %7.1f ms  max %7.1f ms %s | runs:%s\n", qPrintable(what),
              MethodName(method), device.width(), device.height(), median, ms.back(),
              ms.back() < kFrameBudgetMs ? "   " : "(!)", qPrintable(runs));
  std::fflush(stdout);
}

// Fig. A with rotation allowed and pieces on every tier.
void PlayOpening(testing::GameWindow& table) {
  testing::ChangeSettings(table.window, [](Module1& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  for (const Move move : testing::Notated({"111", "211", "311", "411", "511", "166", "255", "344"})) {
    table.window.Play(move);
  }
}

}  // namespace

class BoardBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterFontSubstitutes(); }
  // First, so its first start-up paint is the process's first paint too.
  void ColdFrames();
  void FullRepaint();
  void WindowRepaint();
  void AnimationFrame_data();
  void AnimationFrame();

 private:
  // A window of 3840 × 2160 device pixels in a game with pieces on every tier.
  static void Prepare(testing::GameWindow& table) {
    const double ratio = table.window.devicePixelRatioF();
    // The board itself 3840 × 2160 device pixels; the menu bar above it.
    table.window.resize(QSize(3840, 2160) / ratio + (table.window.size() - table.Board()->size()));
    testing::ChangeSettings(table.window, [](Module1& next) { next.RotationRule = Rotation::Allowed; });
    table.Start();
    for (const Move move : testing::Notated({"111", "211", "311", "411", "511", "166", "255", "344"})) {
      table.window.Play(move);
    }
    QApplication::processEvents();
  }
};

void BoardBench::ColdFrames() {
  const int runs = ColdRuns();
  std::printf("Cold frames, each timed once on a fresh window or a fresh size, %d runs each, median and max;\n"
              "  [image]  BoardView::PaintAt into a QImage of the board's device size (ARGB32 premultiplied),\n"
              "  [window] QApplication::processEvents() until Qt has painted the board: its paint of the\n"
              "           dirty region into the offscreen backing store and the flush, the panel's controls\n"
              "           included. (!) marks a max over %.0f ms.\n",
              runs, kFrameBudgetMs);
  const std::vector<Method> methods{Method::Image, Method::Window};

  // Start-up on a HiDPI screen: a new window at its opening size, shown but
  // not yet painted.
  for (const Method method : methods) {
    std::vector<double> ms;
    QSize device;
    for (int run = 0; run < runs; ++run) {
      testing::FakePlatform fakes;
      Form1 window(fakes.Get());
      window.show();
      BoardView* board = window.Board();
      device = board->size() * board->devicePixelRatioF();
      ms.push_back(TimeFirstPaint(board, method, 0, 1.0, false));
    }
    Report(QStringLiteral("(d) start-up, new window at scale %1").arg(qApp->devicePixelRatio()), method, device, ms);
  }

  // A window that gets its new size: every disc is made again for it.
  for (const Method method : methods) {
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
      testing::GameWindow table;
      PlayOpening(table);
      QApplication::processEvents();
      const int paints = table.Board()->Paints();
      QVERIFY(SizeBoard(table.window, kBoardDevicePixels));
      ms.push_back(TimeFirstPaint(table.Board(), method, paints, 1.0, false));
    }
    Report(QStringLiteral("(a) first paint at a new size"), method, kBoardDevicePixels, ms);
  }

  // The first frame of each animation, on a board just sized (nothing painted
  // at the size yet) and on one already painted at it. [image] paints it as
  // at the timer's first tick: the whole board, as Show asks when tiers
  // move, or only the placed cell.
  struct Animated {
    const char* name;
    const char* move;
    double durationMs;
    bool placement;
  };
  const Animated moves[] = {{"placement fade", "165", 120, true},
                            {"shift of tier 2", "2Rm", 200, false},
                            {"turn of tier 2", "2Rr", 250, false}};
  for (const bool paintedAtSize : {false, true}) {
    for (const Animated& animated : moves) {
      for (const Method method : methods) {
        std::vector<double> ms;
        for (int run = 0; run < runs; ++run) {
          testing::GameWindow table(std::nullopt, true);
          PlayOpening(table);
          BoardView* board = table.Board();
          board->FinishAnimation();
          QApplication::processEvents();
          QVERIFY(SizeBoard(table.window, kBoardDevicePixels));
          if (paintedAtSize) QApplication::processEvents();
          const int paints = board->Paints();
          table.window.Play(*ParseMove(animated.move).move);
          QVERIFY(board->Animating());
          ms.push_back(TimeFirstPaint(board, method, paints, kFirstTickMs / animated.durationMs, animated.placement));
        }
        Report(QStringLiteral("(b) first frame, %1, %2").arg(QString::fromUtf8(animated.name),
                                                            paintedAtSize ? QStringLiteral("size painted")
                                                                          : QStringLiteral("size new")),
               method, kBoardDevicePixels, ms);
      }
    }
  }

  // Dragging the window smaller: each step a size never painted before.
  for (const Method method : methods) {
    testing::GameWindow table;
    PlayOpening(table);
    QVERIFY(SizeBoard(table.window, kBoardDevicePixels));
    QApplication::processEvents();
    std::vector<double> ms;
    QSize device = kBoardDevicePixels;
    for (int run = 0; run < runs; ++run) {
      device -= kResizeStep;
      const int paints = table.Board()->Paints();
      QVERIFY(SizeBoard(table.window, device));
      ms.push_back(TimeFirstPaint(table.Board(), method, paints, 1.0, false));
      QApplication::processEvents();
    }
    Report(QStringLiteral("(c) first paint per resize step, down by %1x%2 from")
               .arg(kResizeStep.width())
               .arg(kResizeStep.height()),
           method, kBoardDevicePixels - kResizeStep, ms);
  }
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
  table.window.Play(*ParseMove(move.toStdString()).move);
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
