// SPDX-License-Identifier: MIT
// Thousands of random clicks on the real widgets; after each one the window
// must show exactly what the game's state says.
#include <QLabel>
#include <QtTest>
#include <random>

#include "support/controls.h"
#include "support/fake_platform.h"
#include "support/game_window.h"
#include "ui/fonts.h"
#include "ui/main_window/board_geometry.h"
#include "ui/main_window/board_widgets.h"
#include "ui/main_window/form1.h"
#include "ui/main_window/twips.h"

namespace kolmaret {
namespace {

// Number of random actions for each data row, and so the number of full checks of the window
// against the state.
constexpr int kClicks = 3000;

// The code the topmost tier over base cell (x, y) holds.
int TopmostCode(const GameState& state, int x, int y) {
  // Walks from the highest tier down, so the first tier whose square covers base cell (x, y) wins.
  // Base cell x falls on column x - TierX + 1 of the tier. For example, with TierX 3 and x 5 that
  // is column 3, which counts only if it lies within 1..TierSide(tier).
  for (int tier = kTierCount; tier >= 1; --tier) {
    const int cellX = x - state.TierX(tier) + 1;
    const int cellY = y - state.TierY(tier) + 1;
    const int side = TierSide(tier);
    if (cellX >= 1 && cellY >= 1 && cellX <= side && cellY <= side) return state.Cells(tier, cellX, cellY);
  }
  // Returned when no tier's square covers the cell.
  return kInteriorCode;
}

// Uses CellViewTopLeft with offset (1, 1), the base tier's own placing, and adds half a cell view
// in pixels to reach the view's centre.
QPoint BaseCellCentre(int x, int y) {
  const TwipsPoint topLeft = CellViewTopLeft(1, 1, x, y);
  return {Px(topLeft.left) + Px(kCellViewSize) / 2, Px(topLeft.top) + Px(kCellViewSize) / 2};
}

// Clicks whatever the window shows frontmost at `pos`, as a mouse would.
void ClickFrontmost(QWidget* board, QPoint pos) {
  // childAt gives the topmost visible child at the point, or null if there is none. The board then
  // takes the click itself, and the point is mapped into the target's own coordinates.
  QWidget* target = board->childAt(pos);
  if (target == nullptr) target = board;
  testing::Click(target, target->mapFrom(board, pos));
}

}  // namespace

class RandomClicks : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterFontSubstitutes(); }

  void WindowAlwaysShowsTheState_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("rotation");
    QTest::newRow("fig. A, no rotation") << 1 << false;
    QTest::newRow("fig. B, rotation") << 2 << true;
  }

  void WindowAlwaysShowsTheState() {
    QFETCH(int, layout);
    QFETCH(bool, rotation);
    testing::FakePlatform platform;
    Form1 window(platform.Get());
    kolmaret::testing::ChangeSettings(window, [&](kolmaret::Module1& next) { next.StartLayout = static_cast<Layout>(layout); });
    kolmaret::testing::ChangeSettings(window, [&](kolmaret::Module1& next) { next.RotationRule = rotation ? Rotation::Allowed : Rotation::NotAllowed; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* board = window.centralWidget();
    auto* start = window.findChild<QAction*>(QStringLiteral("メニュー開始"));
    // Seeded with the layout number, so each data row replays the same sequence of clicks on every
    // run.
    std::mt19937 random(static_cast<unsigned>(layout));
    // Returns 0 to count - 1.
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };

    for (int click = 0; click < kClicks; ++click) {
      // Of 100: below 2 restarts. A restart also happens whenever no game is on, or for any kind
      // below 20 once the game is over. Below 60 clicks a base cell, and 2 to 4 of those go half a
      // pitch to the right. Below 85 clicks a shift arrow. The rest click a turn button.
      const int kind = pick(100);
      if (kind < 2 || !window.State().GameOn || (window.State().GameOver != 0 && kind < 20)) {
        start->trigger();
      } else if (kind < 60) {
        const QPoint centre = BaseCellCentre(pick(kBaseSide) + 1, pick(kBaseSide) + 1);
        // A few clicks land in the gap between views, where nothing must happen.
        ClickFrontmost(board, kind < 5 ? centre + QPoint(Px(kGridPitch) / 2, 0) : centre);
      } else if (kind < 85) {
        testing::Click(testing::Control<QWidget>(board, QStringLiteral("Label4"), pick(kShiftButtonCount)));
      } else {
        QWidget* button = testing::Control<QWidget>(board, QStringLiteral("Label3"), pick(kRotateButtonCount));
        // Buttons that are not shown are skipped.
        if (button->isVisible()) testing::Click(button);
      }
      VerifyWindowShowsState(window);
      // QCOMPARE inside the helper returns only from the helper. The failure is detected here
      // instead, so the loop can stop and report which click broke it.
      if (QTest::currentTestFailed()) {
        qWarning("after click %d", click);
        return;
      }
    }
    QVERIFY2(!platform.records.saved.empty(), "no game was won: the clicks did not reach the board");
  }

 private:
  // Checks each tier's frame position and every cell view's position and visibility. A view is
  // hidden exactly where its cell holds kInteriorCode. The widget frontmost at each base cell's
  // centre must show that cell's topmost code. The turn picture and move number are checked last.
  void VerifyWindowShowsState(Form1& window) {
    const GameState& state = window.State();
    QWidget* board = window.centralWidget();
    for (int tier = 1; tier <= kTierCount; ++tier) {
      const TwipsPoint frame = FrameTopLeft(state.TierX(tier), state.TierY(tier));
      QCOMPARE(testing::Control<QWidget>(board, QStringLiteral("Shape1"), tier - 1)->pos(),
               QPoint(Px(frame.left), Px(frame.top)));
      const int side = TierSide(tier);
      // Indices run row by row. With side 6, index 9 gives x 4 and y 2.
      for (int index = 0; index < side * side; ++index) {
        const int x = index % side + 1;
        const int y = index / side + 1;
        const auto* view = testing::Control<PictureView>(board, QStringLiteral("Image%1").arg(tier), index);
        const TwipsPoint topLeft = CellViewTopLeft(state.TierX(tier), state.TierY(tier), x, y);
        QCOMPARE(view->pos(), QPoint(Px(topLeft.left), Px(topLeft.top)));
        QCOMPARE(view->isVisible(), state.Cells(tier, x, y) != kInteriorCode);
      }
    }
    for (int y = 1; y <= kBaseSide; ++y) {
      for (int x = 1; x <= kBaseSide; ++x) {
        // qobject_cast gives null when the frontmost widget is not a PictureView, such as the
        // board itself, and the check below then fails.
        const auto* front = qobject_cast<PictureView*>(board->childAt(BaseCellCentre(x, y)));
        QVERIFY(front != nullptr);
        QCOMPARE(front->PictureCode(), TopmostCode(state, x, y));
      }
    }
    const auto* turn = testing::Control<PictureView>(board, QStringLiteral("Image6"));
    QCOMPARE(turn->PictureCode(), window.Settings().PlayerColour(state.CurrentPlayer));
    QCOMPARE(testing::Control<QLabel>(board, QStringLiteral("Label7"))->text(), QString::number(state.MoveCount));
  }
};

}  // namespace kolmaret

QTEST_MAIN(kolmaret::RandomClicks)
#include "random_clicks_test.moc"
