// SPDX-License-Identifier: MIT
// The painted board at 3840 × 2160 device pixels: a whole repaint, and one
// frame of each animation. Run with QT_SCALE_FACTOR=2 (bench/run.sh does), so
// the window is 1920 × 1080 logical pixels on the offscreen platform.
#include <QApplication>
#include <QPainter>
#include <QtTest>

#include "support/fake_platform.h"
#include "support/game_window.h"
#include "ui/widgets/fonts.h"
#include "ui/board/board_view.h"
#include "ui/app/main_window.h"

namespace kolmaret {

class BoardBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterFontSubstitutes(); }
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
    testing::ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
    table.Start();
    for (const Move move : testing::Notated({"111", "211", "311", "411", "511", "166", "255", "344"})) {
      table.window.Play(move);
    }
    QApplication::processEvents();
  }
};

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
