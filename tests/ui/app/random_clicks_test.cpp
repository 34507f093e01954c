// SPDX-License-Identifier: MIT
// Thousands of random clicks on the real widgets; after each one the window
// must show exactly what the game's state says.
#include <QLabel>
#include <QtTest>
#include <random>

#include "support/controls.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/design/fonts.h"
#include "ui/board/board_geometry.h"
#include "ui/board/board_view.h"
#include "ui/widgets/board_widgets.h"
#include "ui/app/main_window.h"
#include "ui/design/twips.h"
#include "ui/panel/side_panel.h"

namespace kolmaret {
namespace {

// Actions taken per data row; each one is followed by a full comparison of the window with the
// state.
constexpr int kClicks = 3000;

// Pixel centre of the view over base cell (x, y): its top-left in twips converted to pixels, plus
// half the view's size.
QPoint BaseCellCentre(int x, int y) {
  const TwipsPoint topLeft = CellViewTopLeft(1, 1, x, y);
  return {Px(topLeft.left) + Px(kCellViewSize) / 2, Px(topLeft.top) + Px(kCellViewSize) / 2};
}

// Clicks whatever the window shows frontmost at `pos`, as a mouse would.
void ClickFrontmost(QWidget* board, QPoint pos) {
  // childAt returns the frontmost child under the point, so the click reaches whichever tier's
  // view is drawn there; with no child, the board takes it, and the point is mapped into the
  // target's own coordinates.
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
    testing::GameWindow table;
    MainWindow& window = table.window;
    testing::ChangeSettings(window, [&](GameSetup& next) {
      next.StartLayout = static_cast<Layout>(layout);
      next.RotationRule = rotation ? Rotation::Allowed : Rotation::NotAllowed;
    });
    QWidget* board = table.Board();
    // Seeded with the layout number, so each row replays the same sequence and a failure can be
    // reproduced.
    std::mt19937 random(static_cast<unsigned>(layout));
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };

    for (int click = 0; click < kClicks; ++click) {
      // A number from 0 to 99 chooses the action by range: below 2 a restart, to 54 a cell, to 79
      // a shift arrow, to 91 a turn button, to 95 undo, the rest redo. A game that is off always
      // restarts, and a won one does for numbers below 20; for example 30 clicks a cell unless the
      // game is over.
      const int kind = pick(100);
      if (kind < 2 || !window.State().GameOn || (window.State().Winner != 0 && kind < 20)) {
        table.Start();
      } else if (kind < 55) {
        // Numbers below 2 have already restarted, so only 2 to 4 get the half-pitch offset into
        // the gap.
        const QPoint centre = BaseCellCentre(pick(kBaseSide) + 1, pick(kBaseSide) + 1);
        // A few clicks land in the gap between views, where nothing must happen.
        ClickFrontmost(board, kind < 5 ? centre + QPoint(Px(kGridPitch) / 2, 0) : centre);
      } else if (kind < 80) {
        testing::Click(testing::Control<QWidget>(board, QStringLiteral("Label4"), pick(SidePanel::kShiftArrowCount)));
      } else if (kind < 92) {
        QWidget* button = testing::Control<QWidget>(board, QStringLiteral("Label3"), pick(SidePanel::kTurnButtonCount));
        // A hidden turn button is skipped rather than clicked.
        if (button->isVisible()) testing::Click(button);
      } else if (kind < 96) {
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
      } else {
        QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
      }
      table.VerifyShowsState();
      // The first mismatch ends the row with the index of the click logged, since later clicks
      // would only add failures.
      if (QTest::currentTestFailed()) {
        qWarning("after click %d", click);
        return;
      }
    }
    // A save in the records shows that at least one game reached a win through the clicks.
    QVERIFY2(!table.fakes.records.saved.empty(), "no game was won: the clicks did not reach the board");
  }
};

}  // namespace kolmaret

KOLMARET_QTEST_MAIN(kolmaret::RandomClicks)
#include "random_clicks_test.moc"
