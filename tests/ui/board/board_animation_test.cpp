// SPDX-License-Identifier: MIT
// A move's animation: its length, what each frame repaints, and its end on input or time.
#include "ui/board/board_animation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTransform>
#include <QtTest>

#include "rules/play.h"
#include "state/new_game.h"
#include "support/qtest_suites.h"
#include "ui/board/board_geometry.h"
#include "ui/board/board_places.h"

namespace kolmaret {
namespace {

// A new game with rotation allowed, so that turns are legal from the start.
GameState Started() {
  GameSetup settings;
  settings.RotationRule = Rotation::Allowed;
  GameState state;
  StartGame(state, settings);
  return state;
}

// Plays the move on a copy under the same settings as Started; the given state is left as it was.
GameState After(const GameState& from, Move move) {
  GameSetup settings;
  settings.RotationRule = Rotation::Allowed;
  GameState to = from;
  Play(to, settings, move);
  return to;
}

}  // namespace

class BoardAnimationTest : public QObject {
  Q_OBJECT

 private slots:
  void runsForItsMovesTime_data();
  void runsForItsMovesTime();
  void framesRepaintWhatTheMoveCanChange_data();
  void framesRepaintWhatTheMoveCanChange();
  void aClickOrAKeyFinishesIt_data();
  void aClickOrAKeyFinishesIt();
  void leftAloneItFinishesOnTime();
};

// Each kind's length in milliseconds, and progress as elapsed over length held at 1: 50 of 200
// gives 0.25, and 900 of 250 still gives 1.0.
void BoardAnimationTest::runsForItsMovesTime_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("elapsed");
  QTest::addColumn<int>("duration");
  QTest::addColumn<double>("progress");
  QTest::newRow("placement, at once") << static_cast<int>(Action::Placement) << 0 << 120 << 0.0;
  QTest::newRow("placement, half") << static_cast<int>(Action::Placement) << 60 << 120 << 0.5;
  QTest::newRow("shift, a quarter") << static_cast<int>(Action::Shift) << 50 << 200 << 0.25;
  QTest::newRow("turn, done") << static_cast<int>(Action::Rotation) << 250 << 250 << 1.0;
  QTest::newRow("turn, late") << static_cast<int>(Action::Rotation) << 900 << 250 << 1.0;
}

void BoardAnimationTest::runsForItsMovesTime() {
  QFETCH(int, kind);
  QFETCH(int, elapsed);
  QFETCH(int, duration);
  QFETCH(double, progress);
  QCOMPARE(BoardAnimation::DurationMs(static_cast<Action>(kind)), duration);
  // The doubles are compared exactly, so each row's fraction is one a double holds exactly.
  QCOMPARE(BoardAnimation::ProgressAt(elapsed, duration), progress);
}

void BoardAnimationTest::framesRepaintWhatTheMoveCanChange_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QString>("move");
  // The second size doubles the first, so the repaint area is checked at two scales of the
  // mapping.
  for (const QSize size : {QSize(1016, 714), QSize(2032, 1428)}) {
    // Two placements, two shifts (ending in m) and two turns (ending in r), each played from the
    // start position.
    for (const char* move : {"111", "255", "2Rm", "4Um", "2Lr", "5Rr"}) {
      QTest::addRow("%s at %dx%d", move, size.width(), size.height()) << size << QString::fromUtf8(move);
    }
  }
}

// A placement repaints its cell; a shift the moving tiers where they were
// and where they went; a turn the square the turning frame sweeps.
void BoardAnimationTest::framesRepaintWhatTheMoveCanChange() {
  QFETCH(QSize, size);
  QFETCH(QString, move);
  const DesignMapping mapping = DesignMapping::Fit(size);
  const Move played = *ParseMove(move.toStdString()).move;
  const GameState from = Started();
  const GameState to = After(from, played);
  // GameState is compared only with ==; a move that changed nothing would make the area checks
  // below pointless.
  QVERIFY(!(to == from));
  const QRect area = BoardAnimation::Area(mapping, played, from, to);
  // toAlignedRect rounds outward to whole pixels, so covers asks for every pixel the rectangle
  // touches.
  const auto covers = [&](const QRectF& rect) { return area.contains(rect.toAlignedRect()); };
  switch (played.Kind()) {
    case Action::Placement: {
      const QRectF cell = CellPlace(mapping, to, {played.Tier(), played.X(), played.Y()});
      // A placement repaints exactly its cell, rounded out to whole pixels with 2 pixels to spare
      // on each side.
      QCOMPARE(area, cell.toAlignedRect().adjusted(-2, -2, 2, 2));
      break;
    }
    case Action::Shift:
      for (int tier = 1; tier <= kTierCount; ++tier) {
        // A shift of a tier moves it and every tier above it, so those are checked both where they
        // started and where they ended.
        const bool moves = tier >= played.Tier();
        if (moves) {
          QVERIFY(covers(FramePlace(mapping, from, tier)));
          QVERIFY(covers(FramePlace(mapping, to, tier)));
        }
      }
      // Nothing below the moving tiers beyond them.
      QVERIFY(!covers(FramePlace(mapping, to, 1)));
      break;
    case Action::Rotation: {
      const QRectF frame = FramePlace(mapping, to, played.Tier());
      QVERIFY(covers(frame));
      // Half-way through, the frame's corners reach the square's sides.
      const double half = std::hypot(frame.width(), frame.height()) / 2;
      QVERIFY(area.width() >= 2 * half && area.height() >= 2 * half);
      // The area is centred on the frame to within a pixel.
      QVERIFY((QRectF(area).center() - frame.center()).manhattanLength() <= 1.0);
      // A frame repaints the disc the corners sweep round the cells' centre,
      // a pixel to spare for the smoothed edge, and not the square's corners.
      const QRegion swept = BoardAnimation::Swept(mapping, played, from, to);
      QVERIFY(area.contains(swept.boundingRect()));
      // A point 4 pixels in from the area's corner lies outside the swept region, which is round
      // and not the bounding square.
      QVERIFY(!swept.contains(area.topLeft() + QPoint(4, 4)));
      const int side = TierSide(played.Tier());
      // The turn's centre is the midpoint of the centres of the tier's first and last cells.
      const QPointF centre = (CellPlace(mapping, to, {played.Tier(), 1, 1}).center() +
                              CellPlace(mapping, to, {played.Tier(), side, side}).center()) / 2;
      // In steps of 5 degrees up to a quarter turn, each rotated corner and the four points a
      // diagonal pixel away must lie in the swept region; the angle is printed on failure.
      for (int degrees = 0; degrees <= 90; degrees += 5) {
        QTransform turn;
        turn.translate(centre.x(), centre.y()).rotate(degrees).translate(-centre.x(), -centre.y());
        for (const QPointF corner : turn.map(QPolygonF(frame))) {
          for (const QPointF spare : {QPointF(-1, -1), QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1)}) {
            QVERIFY2(swept.contains((corner + spare).toPoint()), qPrintable(QString::number(degrees)));
          }
        }
      }
      break;
    }
    // Parsed moves always have a kind, so reaching this case is itself the failure.
    case Action::None:
      QFAIL("no move");
  }
}

void BoardAnimationTest::aClickOrAKeyFinishesIt_data() {
  QTest::addColumn<int>("type");
  QTest::newRow("press") << static_cast<int>(QEvent::MouseButtonPress);
  QTest::newRow("double click") << static_cast<int>(QEvent::MouseButtonDblClick);
  QTest::newRow("key") << static_cast<int>(QEvent::KeyPress);
}

// Before any other part of the program sees the event.
void BoardAnimationTest::aClickOrAKeyFinishesIt() {
  QFETCH(int, type);
  BoardAnimation animation(nullptr);
  QSignalSpy finished(&animation, &BoardAnimation::finished);
  const GameState from = Started();
  animation.Start(Move::Shift(2, ShiftDirection::Right), from);
  QVERIFY(animation.Running());
  QCOMPARE(animation.Played(), Move::Shift(2, ShiftDirection::Right));
  QVERIFY(animation.From() == from);
  QVERIFY(animation.Progress() < 1.0);
  QObject target;
  // A mouse move, sent to an unrelated object, must leave the animation running; only presses,
  // double clicks and key presses end it.
  QEvent moved(QEvent::MouseMove);
  QCoreApplication::sendEvent(&target, &moved);
  QVERIFY(animation.Running());
  if (type == QEvent::KeyPress) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(&target, &key);
  } else {
    QMouseEvent click(static_cast<QEvent::Type>(type), QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &click);
  }
  QVERIFY(!animation.Running());
  QCOMPARE(animation.Progress(), 1.0);
  QCOMPARE(finished.size(), 1);
  // Once finished, nothing more.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &key);
  // An explicit Finish after the end emits no second finished signal, nor does the key sent before
  // it.
  animation.Finish();
  QCOMPARE(finished.size(), 1);
}

void BoardAnimationTest::leftAloneItFinishesOnTime() {
  BoardAnimation animation(nullptr);
  QSignalSpy frames(&animation, &BoardAnimation::frameDue);
  QSignalSpy finished(&animation, &BoardAnimation::finished);
  animation.Start(Move::Rotation(3, RotateDirection::Left), Started());
  // The rotation's 250 ms ends well inside the 2 s allowed, unless the timer never fires.
  QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 2000);
  QVERIFY(!animation.Running());
  // At least one frameDue was emitted before the end.
  QVERIFY(frames.size() > 0);
}

}  // namespace kolmaret

KOLMARET_QTEST_MAIN(kolmaret::BoardAnimationTest)
#include "board_animation_test.moc"
