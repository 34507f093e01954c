// SPDX-License-Identifier: MIT
// Quarter turns in the real window: the buttons, the stack carried, the optional rule.
#include <QLabel>
#include <QtTest>

#include "support/controls.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/board/board_view.h"
#include "ui/widgets/board_widgets.h"
#include "ui/panel/side_panel.h"

namespace kolmaret::testing {
namespace {

using Colours = std::array<std::array<QColor, kBaseSide + 1>, kBaseSide + 1>;  // [column][row], from 1

// What the player sees at every base cell.
Colours SurfaceColours(const GameWindow& table) {
  // One snapshot serves every sample, so all the colours come from the same frame; the entries at
  // index 0 are never filled, since columns and rows count from 1.
  const QImage board = table.Snapshot();
  Colours colours;
  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column)
      colours[column][row] = board.pixelColor(BaseCellCentre(column, row));
  }
  return colours;
}

// Clicks the first empty base cell, row by row, that shows a cell of `tier`.
void PlaceOnTier(GameWindow& table, int tier) {
  // Rows are scanned outside and columns inside, so the cell picked is the first in reading order;
  // CellAt gives the tier cell seen at that base centre, and only one of the asked tier whose
  // shown code is kEmptyCode is taken.
  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column) {
      const std::optional<TierCell> cell = table.Board()->CellAt(BaseCellCentre(column, row));
      if (cell && cell->tier == tier && table.Board()->CodeShown(*cell) == kEmptyCode) {
        table.ClickBaseCell(column, row);
        // Returning at once keeps it to exactly one move per call.
        return;
      }
    }
  }
  QFAIL("no empty cell of the tier is in sight");
}

// Both settings count only from the next game start, so Start has to come after them.
void StartWithRotation(GameWindow& table, Layout layout) {
  ChangeSettings(table.window, [&](GameSetup& next) { next.StartLayout = layout; });
  ChangeSettings(table.window, [&](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
}

}  // namespace

// Each private slot is a test that QtTest runs on its own, and each _data slot feeds rows to the
// test of the same name without the suffix.
class MainWindowRotationTest : public QObject {
  Q_OBJECT

 private slots:
  void rotationButtonsShowOnlyInGamesStartedWithRotation();
  void rotationTurnsTheStackAsOneBody_data();
  void rotationTurnsTheStackAsOneBody();
  void opponentsMoveOfATierBlocksOnlyThatTier_data();
  void opponentsMoveOfATierBlocksOnlyThatTier();
  void rotationButtonsOutOfReachWhenNotAllowed();
};

void MainWindowRotationTest::rotationButtonsShowOnlyInGamesStartedWithRotation() {
  GameWindow table;
  // The check passes only if every turn button matches `visible` both in its visibility and in
  // being the widget found at its centre; it stops at the first mismatch and finally checks Label2
  // at index 0.
  const auto shown = [&table](bool visible) {
    for (int index = 0; index < SidePanel::kTurnButtonCount; ++index) {
      QLabel* button = table.Label("Label3", index);
      if (button->isVisible() != visible) return false;
      // A hidden button cannot be clicked: nothing of it is at its place.
      if ((table.FrontAt(button->geometry().center()) == button) != visible) return false;
    }
    return table.Label("Label2", 0)->isVisible() == visible;
  };

  ChangeSettings(table.window, [&](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  QVERIFY(shown(false));  // a setting counts from the next game start
  table.Start();
  QVERIFY(shown(true));
  QVERIFY(table.Label("Label2", 1)->isVisible());
  // Turning the rule off mid-game leaves the buttons shown, since the setting waits for the next
  // start.
  ChangeSettings(table.window, [&](GameSetup& next) { next.RotationRule = Rotation::NotAllowed; });
  QVERIFY(shown(true));
  table.Start();
  QVERIFY(shown(false));
}

// The button index gives the tier as button / 2 + 2 and the direction by parity, with even meaning
// left: button 5 is tier 4 turned right, named "fig. A, tier 4 right".
void MainWindowRotationTest::rotationTurnsTheStackAsOneBody_data() {
  QTest::addColumn<int>("layout");
  QTest::addColumn<int>("button");
  QTest::addColumn<QList<QPoint>>("origins");  // tiers 1 to 5 afterwards
  const auto row = [](Layout layout, int button, QList<QPoint> origins) {
    QTest::addRow("fig. %s, tier %d %s", layout == Layout::FigA ? "A" : "B", button / 2 + 2,
                  button % 2 == 0 ? "left" : "right")
        << static_cast<int>(layout) << button << origins;
  };
  using enum Layout;
  // Tier 1 stays at (1, 1) in every row. Here the turned tier 2 keeps (1, 2) while tiers 3 to 5
  // land at (2, 3), (3, 4) and (4, 5).
  row(FigA, 0, {{1, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}});
  row(FigA, 1, {{1, 1}, {1, 2}, {1, 2}, {1, 2}, {1, 2}});
  row(FigA, 2, {{1, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 5}});
  row(FigA, 3, {{1, 1}, {1, 2}, {1, 3}, {1, 3}, {1, 3}});
  row(FigA, 4, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}});
  row(FigA, 5, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 4}});
  // Buttons 6 and 7 turn tier 5, the top, which carries nothing, so on either layout the origins
  // are the same for both directions.
  row(FigA, 6, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}});
  row(FigA, 7, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}});
  row(FigB, 0, {{1, 1}, {2, 2}, {2, 3}, {3, 3}, {3, 4}});
  row(FigB, 1, {{1, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}});
  row(FigB, 2, {{1, 1}, {2, 2}, {2, 2}, {3, 2}, {3, 3}});
  row(FigB, 3, {{1, 1}, {2, 2}, {2, 2}, {2, 3}, {3, 3}});
  row(FigB, 4, {{1, 1}, {2, 2}, {2, 2}, {3, 3}, {3, 4}});
  row(FigB, 5, {{1, 1}, {2, 2}, {2, 2}, {3, 3}, {4, 3}});
  row(FigB, 6, {{1, 1}, {2, 2}, {2, 2}, {3, 3}, {3, 3}});
  row(FigB, 7, {{1, 1}, {2, 2}, {2, 2}, {3, 3}, {3, 3}});
}

// The turned tier keeps its place, the tiers above are carried round, every
// frame and view follows the state by the board rules, and what is seen over
// the turned tier is the old picture turned a quarter.
void MainWindowRotationTest::rotationTurnsTheStackAsOneBody() {
  QFETCH(int, layout);
  QFETCH(int, button);
  QFETCH(QList<QPoint>, origins);
  // For example, button 2 gives tier 3, turned left.
  const int turned = button / 2 + 2;
  const bool left = button % 2 == 0;
  GameWindow table;
  StartWithRotation(table, static_cast<Layout>(layout));
  // Two placements make the turn the third move, so its record is at index 2 and Label7 then reads
  // 4.
  PlaceOnTier(table, turned);      // player 1
  PlaceOnTier(table, kTierCount);  // player 2, on the top of the stack
  // Taken before the turn; the turned tier keeps this place, so it anchors the colour mapping
  // below.
  const TierOrigin turnedOrigin = OriginOf(OriginsOf(table.window.State()), turned);
  const Colours before = SurfaceColours(table);

  table.ClickRotation(button);

  const GameState& state = table.window.State();
  QCOMPARE(table.fakes.beeper.beeps, 0);
  QCOMPARE(table.Label("Label7")->text(), QStringLiteral("4"));
  QCOMPARE(QString::fromStdString(table.window.Model().History().MoveRecord().at(2)), QStringLiteral("%1%2r").arg(turned).arg(left ? 'L' : 'R'));
  for (int tier = 1; tier <= kTierCount; ++tier) {
    QCOMPARE(QPoint(state.TierX(tier), state.TierY(tier)), origins.at(tier - 1));
  }

  // Every tier's frame and each of its cells is checked against the geometry derived from the new
  // origin; index runs row by row, so with side 4 index 6 is x 3, y 2.
  for (int tier = 1; tier <= kTierCount; ++tier) {
    const TierOrigin origin{state.TierX(tier), state.TierY(tier)};
    QCOMPARE(table.Board()->FrameRect(tier).toRect(), FrameRect(tier, origin));
    const int side = TierSide(tier);
    for (int index = 0; index < side * side; ++index) {
      const int x = index % side + 1;
      const int y = index / side + 1;
      const QString name = QStringLiteral("Image%1(%2)").arg(tier).arg(index);
      const int shown = table.Board()->CodeShown({tier, x, y});
      QVERIFY2(table.CellRect(tier, index) == CellViewRect(origin, x, y), qPrintable(name));
      // Only ring cells show anything other than kInteriorCode, and those must show the state's
      // code for that cell.
      QVERIFY2((shown != kInteriorCode) == IsRingCell(tier, x, y), qPrintable(name));
      if (IsRingCell(tier, x, y)) QVERIFY2(shown == state.Cells(tier, x, y), qPrintable(name));
    }
  }

  const Colours after = SurfaceColours(table);
  const int side = TierSide(turned);
  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column) {
      // a and b are 1-based positions inside the turned tier's square; cells outside it must keep
      // their colour in place.
      const int a = column - turnedOrigin.x + 1;
      const int b = row - turnedOrigin.y + 1;
      QPoint to(column, row);
      if (a >= 1 && a <= side && b >= 1 && b <= side) {
        // A left turn sends local (a, b) to (b, side - a + 1), and a right turn sends it to (side
        // - b + 1, a). With side 3 and origin (1, 2), base cell (1, 2) goes to (1, 4) on a left
        // turn and to (3, 2) on a right turn.
        to = left ? QPoint(turnedOrigin.x + b - 1, turnedOrigin.y + side - a)
                  : QPoint(turnedOrigin.x + side - b, turnedOrigin.y + a - 1);
      }
      QVERIFY2(SameColour(after[to.x()][to.y()], before[column][row]),
               qPrintable(
                   QStringLiteral("base cell (%1, %2) went to (%3, %4)").arg(column).arg(row).arg(to.x()).arg(to.y())));
    }
  }
}

// Moves use the record notation: the tier, then a direction letter, then r for a turn or m for a
// shift, with "341" being a placement; rows with rotation true start with the rule on via fig. A.
void MainWindowRotationTest::opponentsMoveOfATierBlocksOnlyThatTier_data() {
  QTest::addColumn<bool>("rotation");  // the game allows turns
  QTest::addColumn<QString>("first");  // player 1's move, clicked on its control
  QTest::addColumn<QString>("reply");  // player 2's
  QTest::addColumn<bool>("accepted");
  QTest::newRow("tier 3 shifted, tier 3 right") << false << "3Um" << "3Rm" << false;
  QTest::newRow("tier 3 shifted, tier 3 down") << false << "3Um" << "3Dm" << false;
  QTest::newRow("tier 3 shifted, tier 3 up: both rules, one beep") << false << "3Um" << "3Um" << false;
  QTest::newRow("tier 3 shifted, tier 4 that went along") << false << "3Um" << "4Um" << true;
  QTest::newRow("tier 3 shifted, tier 2") << false << "3Um" << "2Rm" << true;
  QTest::newRow("piece placed on tier 3, tier 3 up") << false << "341" << "3Um" << true;
  QTest::newRow("tier 3 turned, tier 3 turned back") << true << "3Lr" << "3Rr" << false;
  QTest::newRow("tier 3 turned, tier 3 turned on") << true << "3Lr" << "3Lr" << false;
  QTest::newRow("tier 3 turned, tier 3 shifted") << true << "3Rr" << "3Rm" << false;
  QTest::newRow("tier 3 turned, tier 4 turned") << true << "3Lr" << "4Lr" << true;
  QTest::newRow("tier 3 turned, tier 2 shifted") << true << "3Lr" << "2Rm" << true;
  QTest::newRow("tier 3 shifted, tier 3 turned") << true << "3Um" << "3Lr" << false;
  QTest::newRow("tier 3 shifted, tier 2 turned") << true << "3Um" << "2Lr" << true;
}

// A refused reply beeps once and leaves the board and player 2 to move as
// they were; an accepted one hands the turn back to player 1.
void MainWindowRotationTest::opponentsMoveOfATierBlocksOnlyThatTier() {
  QFETCH(bool, rotation);
  QFETCH(QString, first);
  QFETCH(QString, reply);
  QFETCH(bool, accepted);
  GameWindow table;
  if (rotation) {
    StartWithRotation(table, Layout::FigA);
  } else {
    table.Start();
  }
  // Notated reads the one-move list, and front takes that move; Label7 reading 2 confirms the
  // first move was taken.
  table.ClickMove(Notated({qPrintable(first)}).front());
  QCOMPARE(table.Label("Label7")->text(), QStringLiteral("2"));
  // The state and the picture are kept so that a refusal can be shown to have left both untouched.
  const GameState before = table.window.State();
  const QImage shown = table.Snapshot();

  table.ClickMove(Notated({qPrintable(reply)}).front());

  if (accepted) {
    QCOMPARE(table.fakes.beeper.beeps, 0);
    QCOMPARE(table.Label("Label7")->text(), QStringLiteral("3"));
    QCOMPARE(table.TurnIndicator()->PictureCode(), 2);
  } else {
    // A single beep is expected even when the reply breaks two rules at once.
    QCOMPARE(table.fakes.beeper.beeps, 1);
    QCOMPARE(table.window.State(), before);
    QVERIFY(table.Snapshot() == shown);
  }
}

// Without the rotation rule the buttons are hidden, so a click where they
// would stand reaches none of them; their handler, if reached, only beeps.
void MainWindowRotationTest::rotationButtonsOutOfReachWhenNotAllowed() {
  GameWindow table;
  table.Start();
  const GameState before = table.window.State();
  const QImage shown = table.Snapshot();

  // These clicks land where the hidden buttons would stand, so no handler runs and nothing beeps.
  for (int index = 0; index < SidePanel::kTurnButtonCount; ++index) table.ClickRotation(index);
  QCOMPARE(table.fakes.beeper.beeps, 0);
  // Calling the handler directly bypasses the hidden widgets; it beeps once per button, which
  // makes the count equal kTurnButtonCount.
  for (int index = 0; index < SidePanel::kTurnButtonCount; ++index) table.window.OnTurnButton(index);
  QCOMPARE(table.fakes.beeper.beeps, SidePanel::kTurnButtonCount);

  // Neither the clicks nor the direct calls changed the state or the picture.
  QCOMPARE(table.window.State(), before);
  QVERIFY(table.Snapshot() == shown);
}

}  // namespace kolmaret::testing

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp, so its moc
// code must be compiled here.
KOLMARET_QTEST_MAIN(kolmaret::testing::MainWindowRotationTest)
#include "main_window_rotation_test.moc"
