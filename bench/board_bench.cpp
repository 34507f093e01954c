// SPDX-License-Identifier: MIT
// The painted board at 3840 × 2160 device pixels: a whole repaint, and one
// frame of each animation. Run with QT_SCALE_FACTOR=2 (bench/run.sh does), so
// the window is 1920 × 1080 logical pixels on the offscreen platform.
#include <QApplication>
#include <QPainter>
#include <QtTest>

#include "support/fake_platform.h"
#include "support/game_window.h"
#include "ui/fonts.h"
#include "ui/main_window/board_view.h"
#include "ui/main_window/form1.h"

namespace kolmaret {

class BoardBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterFontSubstitutes(); }
  void FullRepaint();
  void AnimationFrame_data();
  void AnimationFrame();

 private:
  // A window of 3840 × 2160 device pixels in a game with pieces on every tier.
  static void Prepare(testing::GameWindow& table) {
    const double ratio = table.window.devicePixelRatioF();
    table.window.resize(QSize(3840, 2160) / ratio);
    testing::ChangeSettings(table.window, [](Module1& next) { next.RotationRule = Rotation::Allowed; });
    table.Start();
    for (const Move move : testing::Notated({"111", "211", "311", "411", "511", "166", "255", "344"})) {
      table.window.Play(move);
    }
    QApplication::processEvents();
  }
};

void BoardBench::FullRepaint() {
  testing::GameWindow table;
  Prepare(table);
  BoardView* board = table.Board();
  qInfo("board %dx%d logical, device ratio %.2f", board->width(), board->height(), board->devicePixelRatioF());
  board->repaint();  // the discs of this size drawn once
  QBENCHMARK { board->repaint(); }
}

void BoardBench::AnimationFrame_data() {
  QTest::addColumn<QString>("move");
  QTest::newRow("placement") << QStringLiteral("166");
  QTest::newRow("shift of tier 2") << QStringLiteral("2Dm");
  QTest::newRow("turn of tier 2") << QStringLiteral("2Rr");
}

// One frame half-way through the move's animation, painted into an image of
// the window's device size.
void BoardBench::AnimationFrame() {
  QFETCH(QString, move);
  testing::GameWindow table(std::nullopt, true);
  Prepare(table);
  table.window.Play(*ParseMove(move.toStdString()).move);
  BoardView* board = table.Board();
  if (!board->Animating()) QSKIP("the move was not played");
  QImage image(board->size() * board->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(board->devicePixelRatioF());
  QBENCHMARK {
    QPainter painter(&image);
    board->PaintAt(painter, 0.5);
  }
}

}  // namespace kolmaret

QTEST_MAIN(kolmaret::BoardBench)
#include "board_bench.moc"
