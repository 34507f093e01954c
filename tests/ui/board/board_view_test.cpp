// SPDX-License-Identifier: MIT
// The painted board at any size and device pixel ratio: run once as it is and
// again under QT_SCALE_FACTOR 1.5 and 2 (see tests/CMakeLists.txt).
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "rules/winning_lines.h"
#include "support/controls.h"
#include "support/game_window.h"
#include "support/paint_probe.h"
#include "support/qtest_suites.h"
#include "ui/board/board_animation.h"
#include "ui/board/board_view.h"
#include "ui/panel/side_panel.h"
#include "ui/widgets/board_widgets.h"

namespace kolmaret::testing {
namespace {

const QColor kWhite(255, 255, 255);

// The window as the screen has it, in device pixels.
QImage Grab(GameWindow& table) { return table.Board()->grab().toImage(); }

double Ratio(GameWindow& table) { return table.Board()->devicePixelRatioF(); }

QPoint Device(GameWindow& table, QPointF logical) { return (logical * Ratio(table)).toPoint(); }

QColor CentreOf(GameWindow& table, const QImage& image, TierCell cell) {
  return image.pixelColor(Device(table, table.Board()->CellRect(cell).center()));
}

int Colour(GameWindow& table, int player) { return table.window.Model().History().Settings().PlayerColour(player); }

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Every pixel of the inner two thirds of every disc in sight.
std::vector<QRgb> DiscInsides(GameWindow& table, const QImage& image) {
  std::vector<QRgb> pixels;
  const double ratio = Ratio(table);
  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column) {
      const QRectF rect = table.Board()->CellRect(table.CellOver(column, row));
      const QPointF centre = rect.center() * ratio;
      const double radius = rect.width() * ratio * 61.0 / 124.0 * 2.0 / 3.0;
      for (int y = static_cast<int>(centre.y() - radius); y <= static_cast<int>(centre.y() + radius); ++y) {
        for (int x = static_cast<int>(centre.x() - radius); x <= static_cast<int>(centre.x() + radius); ++x) {
          if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) <= radius) pixels.push_back(image.pixel(x, y));
        }
      }
    }
  }
  return pixels;
}

QAction* Menu(GameWindow& table, const char* name) { return table.Action(name); }

// The window as the screen shows it: what its repaints have left, in device
// pixels, unlike grab(), which paints the board afresh.
QImage Screen(GameWindow& table) { return table.window.screen()->grabWindow(table.window.winId()).toImage(); }

// Pieces on every tier of fig. A, rotation allowed, drawn and settled.
void PlayOnEveryTier(GameWindow& table) {
  ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  table.PlayAll(Notated({"111", "211", "311", "411", "511", "166", "255", "344"}));
  table.Board()->FinishAnimation();
  Settle();
}

// Plays `move` and waits until the board has painted once since.
void PlayAndPaint(GameWindow& table, Move move) {
  const PaintProbe probe(*table.Board());
  table.Play(move);
  QTRY_VERIFY(probe.Paints() > 0);
}

}  // namespace

class BoardViewTest : public QObject {
  Q_OBJECT

 private slots:
  void discsShowTheirColoursAtTheScreensRatio();
  void discEdgesAreSharp();
  void clicksReachTheCellInSightAtEverySize_data();
  void clicksReachTheCellInSightAtEverySize();
  void lastMoveMarkerFollowsTheGame();
  void marksNeverCoverADiscsInnerTwoThirds();
  void winningLinesAreMarked();
  void viewMenuIsOpenDuringAGameAndRemembered();
  void clickDuringAnAnimationIsHandled();
  void withoutAnimationNoInBetweenFrameIsDrawn();
  void symbolsMarkEachPlayersDiscsWhenChosen();
  void movingTiersLeaveWhatAWholeRepaintWould_data();
  void movingTiersLeaveWhatAWholeRepaintWould();
};

// Red and blue on tiers 1 to 5 show at their cells' centres in device pixels,
// whatever the ratio this run has.
void BoardViewTest::discsShowTheirColoursAtTheScreensRatio() {
  GameWindow table;
  const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
  if (!factor.isEmpty()) QCOMPARE(Ratio(table), factor.toDouble());
  table.Start();
  // One placement on each tier: base cells (6, 1), (1, 2), (1, 3), (1, 4), (1, 5) show tiers 1 to 5.
  const std::vector<std::pair<int, int>> cells{{6, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}};
  for (const auto& [column, row] : cells) table.ClickBaseCell(column, row);
  const QImage image = Grab(table);
  QCOMPARE(image.size(), table.Board()->size() * Ratio(table));
  for (std::size_t n = 0; n < cells.size(); ++n) {
    const TierCell cell = table.CellOver(cells[n].first, cells[n].second);
    QCOMPARE(cell.tier, n == 0 ? 1 : static_cast<int>(n) + 1);
    const int colour = Colour(table, n % 2 == 0 ? 1 : 2);
    QVERIFY2(SameColour(CentreOf(table, image, cell), DiscColour(colour)), qPrintable(QString::number(n)));
  }
  QVERIFY(SameColour(CentreOf(table, image, table.CellOver(6, 6)), DiscColour(kEmptyCode)));
}

// From a disc's centre outward the body gives way to the rim, and the rim to
// the frame, each within 2 device pixels: the disc is drawn at the screen's
// resolution, not scaled up.
void BoardViewTest::discEdgesAreSharp() {
  GameWindow table;
  table.Start();
  table.ClickBaseCell(6, 1);  // red on the base board
  const QImage image = Grab(table);
  const TierCell cell = table.CellOver(6, 1);
  const QRectF rect = table.Board()->CellRect(cell);
  const QPoint centre = Device(table, rect.center());
  const int reach = static_cast<int>(rect.width() * Ratio(table) / 2) + 4;
  const QColor red = DiscColour(Colour(table, 1));
  const QColor rim(255, 200, 0);
  const QColor frame(128, 64, 0);  // tier 1
  int lastBody = -1, firstRim = -1, lastRim = -1, firstFrame = -1;
  for (int step = 0; step <= reach; ++step) {
    // Leftward, where the gap shows the base board's colour.
    const QColor pixel = image.pixelColor(centre.x() - step, centre.y());
    if (SameColour(pixel, red)) lastBody = step;
    if (SameColour(pixel, rim)) {
      if (firstRim < 0) firstRim = step;
      lastRim = step;
    }
    if (SameColour(pixel, frame) && firstFrame < 0 && lastRim >= 0) firstFrame = step;
  }
  QVERIFY(lastBody > 0 && firstRim > lastBody && firstFrame > lastRim);
  QVERIFY2(firstRim - lastBody <= 2, qPrintable(QStringLiteral("body to rim over %1 pixels").arg(firstRim - lastBody)));
  QVERIFY2(firstFrame - lastRim <= 2, qPrintable(QStringLiteral("rim to frame over %1 pixels").arg(firstFrame - lastRim)));
  // The disc spans the cell at the device's resolution.
  const double radius = rect.width() * Ratio(table) * 61.0 / 124.0;
  QVERIFY2(std::abs(lastRim + 1 - radius) <= 2, qPrintable(QStringLiteral("%1 against %2").arg(lastRim + 1).arg(radius)));
}

void BoardViewTest::clicksReachTheCellInSightAtEverySize_data() {
  QTest::addColumn<QSize>("size");  // (0, 0): the smallest; invalid: maximised
  QTest::addColumn<int>("layout");
  QTest::newRow("smallest, fig. A") << QSize(0, 0) << static_cast<int>(Layout::FigA);
  QTest::newRow("large, fig. B") << QSize(1900, 1000) << static_cast<int>(Layout::FigB);
  QTest::newRow("maximised, fig. A") << QSize() << static_cast<int>(Layout::FigA);
}

// After a resize, a click at the drawn centre of every cell in sight places
// on the cell the core says is there, and every arrow and rotation button
// makes its move or is refused as the core refuses it.
void BoardViewTest::clicksReachTheCellInSightAtEverySize() {
  QFETCH(QSize, size);
  QFETCH(int, layout);
  GameWindow table;
  ChangeSettings(table.window, [&](GameSetup& next) {
    next.StartLayout = static_cast<Layout>(layout);
    next.RotationRule = Rotation::Allowed;
  });
  const bool smallest = size == QSize(0, 0);
  const bool maximised = !size.isValid();
  if (maximised) {
    table.window.showMaximized();
  } else if (smallest) {
    table.window.resize(table.window.minimumSizeHint());
  } else {
    table.window.resize(size);
  }
  Settle();
  BoardView* board = table.Board();
  if (smallest) {
    QCOMPARE(board->size(), BoardView::SmallestSize());
    // The smallest window fits a 1366 × 768 screen at 125 %: 1093 × 614 with
    // room for a title bar of 30 pixels.
    QVERIFY(table.window.frameGeometry().width() <= 1093);
    QVERIFY(table.window.size().height() + 30 <= 614);
  } else if (!maximised) {
    QVERIFY(board->Scale() > 1.0);
  } else {
    QVERIFY(table.window.isMaximized());
    // On a screen larger than the design the board grows to fill it.
    const QSize screen = table.window.screen()->availableGeometry().size();
    if (screen.width() > 1100 && screen.height() > 800) QVERIFY(board->Scale() > 1.0);
  }
  // The board keeps its proportions and lies in the middle of the spare area.
  const QRectF base = board->FrameRect(1);
  QVERIFY(std::abs(base.width() / board->Scale() - 530.667) < 1.5);
  const QImage image = Grab(table);
  QVERIFY(SameColour(image.pixelColor(1, 1), QColor(0, 64, 0)));
  const QLabel* column = table.Label("Label1", 0);
  QVERIFY(std::abs(column->geometry().left() - (base.left() + (10080.0 - 1470.0) / kTwipsPerPixel * board->Scale())) < 2);

  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column) {
      table.Start();
      const TierCell cell = table.CellOver(column, row);
      table.ClickBaseCell(column, row);
      const QString where = QStringLiteral("base cell (%1, %2)").arg(column).arg(row);
      QVERIFY2(table.window.State().Cells(cell.tier, cell.x, cell.y) == Colour(table, 1), qPrintable(where));
      QVERIFY2(SameColour(CentreOf(table, Grab(table), cell), DiscColour(Colour(table, 1))), qPrintable(where));
    }
  }
  QCOMPARE(table.fakes.beeper.beeps, 0);

  const auto tryButton = [&](QLabel* button, Move move) {
    table.Start();
    table.ClickBaseCell(6, 6);  // so that no tier was just moved by the opponent
    Game expected = table.window.Model().History();
    const Outcome outcome = expected.Play(move);
    const int beeps = table.fakes.beeper.beeps;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QCOMPARE(table.window.State(), expected.State());
    QCOMPARE(table.fakes.beeper.beeps, beeps + (outcome == Outcome::Refused ? 1 : 0));
  };
  int played = 0;
  for (int index = 0; index < SidePanel::kShiftArrowCount; ++index) {
    tryButton(table.Label("Label4", index), SidePanel::ShiftArrowMove(index));
    if (table.window.State().MoveCount == 3) ++played;
  }
  for (int index = 0; index < SidePanel::kTurnButtonCount; ++index) {
    tryButton(table.Label("Label3", index), SidePanel::TurnButtonMove(index));
    if (table.window.State().MoveCount == 3) ++played;
  }
  QVERIFY(played >= SidePanel::kTurnButtonCount + 4);  // every turn, and at least one shift of each tier
}

// The marker shows the last move, and moves with undo and redo.
void BoardViewTest::lastMoveMarkerFollowsTheGame() {
  GameWindow table;
  ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  QVERIFY(!table.Board()->Marks().lastMove.has_value());
  const std::vector<Move> moves = Notated({"111", "5Rm", "3Lr"});
  for (const Move move : moves) {
    table.ClickMove(move);
    QVERIFY(table.Board()->Marks().lastMove == move);
  }
  // The turn's arrows lie round the corners of tier 3's frame.
  const QRectF frame = table.Board()->FrameRect(3);
  const QImage turned = Grab(table);
  Menu(table, "メニュー印")->trigger();
  const QImage before = Grab(table);
  Menu(table, "メニュー印")->trigger();
  int changed = 0;
  for (int dy = 2; dy < 14; ++dy) {
    for (int dx = 2; dx < 14; ++dx) {
      const QPoint at = Device(table, frame.topLeft() + QPointF(dx, dy));
      if (turned.pixel(at) != before.pixel(at)) ++changed;
    }
  }
  QVERIFY(changed > 0);

  table.Action("メニュー元に戻す")->trigger();
  QVERIFY(table.Board()->Marks().lastMove == moves[1]);
  table.Action("メニュー元に戻す")->trigger();
  QVERIFY(table.Board()->Marks().lastMove == moves[0]);
  // A placement's corners are marked, in light over dark, beside the disc.
  const QRectF cell = table.Board()->CellRect({1, 1, 1});
  const double pen = 1.5 * table.Board()->Scale();
  const QColor corner = Grab(table).pixelColor(Device(table, cell.topLeft() + QPointF(pen + 4, pen - 0.3)));
  QVERIFY2(corner.lightness() > 200, qPrintable(corner.name()));
  table.Action("メニュー元に戻す")->trigger();
  QVERIFY(!table.Board()->Marks().lastMove.has_value());
  table.Action("メニューやり直し")->trigger();
  QVERIFY(table.Board()->Marks().lastMove == moves[0]);
  table.Action("メニューやり直し")->trigger();
  QVERIFY(table.Board()->Marks().lastMove == moves[1]);

  // Turned off, no marker is drawn; the board is as it was before the move.
  Menu(table, "メニュー印")->trigger();
  QVERIFY(!table.Board()->MarksShown());
  Menu(table, "メニュー印")->trigger();
  QVERIFY(table.Board()->MarksShown());
}

// Every mark, of a last move of each kind and of both players' lines, leaves
// the inner two thirds of every disc as it is without marks.
void BoardViewTest::marksNeverCoverADiscsInnerTwoThirds() {
  GameWindow table;
  ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  QAction* marks = Menu(table, "メニュー印");
  const auto check = [&](const char* what) {
    marks->setChecked(true);
    const std::vector<QRgb> marked = DiscInsides(table, Grab(table));
    marks->setChecked(false);
    const std::vector<QRgb> plain = DiscInsides(table, Grab(table));
    marks->setChecked(true);
    QVERIFY2(marked == plain, what);
  };
  table.ClickMove(Notated({"111"})[0]);
  check("placement");
  table.ClickMove(Notated({"5Rm"})[0]);
  check("shift");
  table.ClickMove(Notated({"3Lr"})[0]);
  check("turn");
  table.Start();
  for (const Move move : Notated({"111", "211", "121", "221", "131", "231", "141", "241", "151"})) table.ClickMove(move);
  QVERIFY(table.window.State().Winner != 0);
  QVERIFY(!table.Board()->Marks().lines.empty());
  check("line");
}

// The winner's line is marked, each of its discs ringed, and nothing else;
// a new game clears it. A row, a column and a diagonal, each checked against
// its cells written out and the ring on every disc of the board.
void BoardViewTest::winningLinesAreMarked() {
  struct Case {
    const char* name;
    std::vector<Move> moves;
    std::vector<LineCell> line;
  };
  const Case cases[] = {
      // Red along the top row of the base board, blue on the row below: red wins with (5, 1).
      {"row",
       Notated({"111", "211", "121", "221", "131", "231", "141", "241", "151"}),
       {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      // Red down the right column, where the first tier is in sight all the way.
      {"column",
       Notated({"161", "111", "162", "121", "163", "131", "164", "141", "165"}),
       {{6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}}},
      // Red down the diagonal from the top left, a cell of a higher tier at each step.
      {"diagonal",
       Notated({"111", "161", "221", "162", "331", "163", "342", "164", "254"}),
       {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
  };
  GameWindow table;
  for (const Case& test : cases) {
    table.Start();
    for (const Move move : test.moves) table.ClickMove(move);
    const GameState& state = table.window.State();
    QCOMPARE(state.Winner, 1);
    const BoardMarks& marks = table.Board()->Marks();
    QCOMPARE(marks.winner, 1);
    const std::vector<WinningLine> expected{WinningLine{1, test.line}};
    QVERIFY2(marks.lines == expected, test.name);
    const QImage image = Grab(table);
    // The ring runs on each disc's rim: light at the top of the rim of a
    // line's disc, the rim's gold elsewhere.
    for (int row = 1; row <= kBaseSide; ++row) {
      for (int column = 1; column <= kBaseSide; ++column) {
        const QRectF rect = table.Board()->CellRect(table.CellOver(column, row));
        const QPointF top(rect.center().x(), rect.center().y() - rect.width() * 0.46);
        const QColor pixel = image.pixelColor(Device(table, top));
        const bool inLine = std::find(test.line.begin(), test.line.end(), LineCell{column, row}) != test.line.end();
        QVERIFY2(SameColour(pixel, kWhite) == inLine,
                 qPrintable(QStringLiteral("%1, cell (%2, %3): %4").arg(test.name).arg(column).arg(row).arg(pixel.name())));
      }
    }
  }
  table.Start();
  for (const Move move : cases[0].moves) table.ClickMove(move);
  table.Action("メニュー元に戻す")->trigger();
  QVERIFY(table.Board()->Marks().lines.empty());
  table.Action("メニューやり直し")->trigger();
  QCOMPARE(table.Board()->Marks().lines.size(), std::size_t{1});
  table.Start();
  QVERIFY(table.Board()->Marks().lines.empty());
}

// 表示 stays open while a game is on, unlike オプション; its choices are on at
// first and kept for the next run.
void BoardViewTest::viewMenuIsOpenDuringAGameAndRemembered() {
  UseTestSettings();
  QSettings(QSettings::UserScope, QStringLiteral("kolmaret"), QStringLiteral("kolmaret")).clear();
  {
    FakePlatform fakes;
    MainWindow window(fakes.Get());
    for (const char* name : {"メニューアニメーション", "メニュー印"}) {
      QAction* action = window.findChild<QAction*>(QString::fromUtf8(name));
      QVERIFY(action != nullptr && action->isCheckable() && action->isChecked());
    }
    QVERIFY(window.Board()->Animated() && window.Board()->MarksShown());
    auto* view = window.findChild<QMenu*>(QStringLiteral("メニュー表示"));
    QCOMPARE(view->title(), QStringLiteral("表示(&V)"));
    QCOMPARE(view->actions().at(0)->text(), QStringLiteral("アニメーション(&A)"));
    QCOMPARE(view->actions().at(1)->text(), QStringLiteral("印を表示(&M)"));
    window.OnStart();
    QVERIFY(view->menuAction()->isEnabled());
    QVERIFY(!window.findChild<QMenu*>(QStringLiteral("メニューオプション"))->menuAction()->isEnabled());
    window.findChild<QAction*>(QStringLiteral("メニューアニメーション"))->trigger();
    window.findChild<QAction*>(QStringLiteral("メニュー印"))->trigger();
  }
  FakePlatform fakes;
  MainWindow again(fakes.Get());
  QVERIFY(!again.findChild<QAction*>(QStringLiteral("メニューアニメーション"))->isChecked());
  QVERIFY(!again.findChild<QAction*>(QStringLiteral("メニュー印"))->isChecked());
  QVERIFY(!again.Board()->Animated() && !again.Board()->MarksShown());
}

// A click during an animation completes it and is then taken as any click:
// a placement right after a shift, a key right after a placement.
void BoardViewTest::clickDuringAnAnimationIsHandled() {
  GameWindow table(std::nullopt, true);
  const PaintProbe probe(*table.Board());
  table.Start();
  table.ClickMove(Notated({"111"})[0]);
  QVERIFY(table.Board()->Animating());
  table.ClickMove(Notated({"5Rm"})[0]);
  QVERIFY(table.Board()->Animating());
  table.ClickBaseCell(6, 6);
  QCOMPARE(table.window.State().MoveCount, 4);
  QCOMPARE(table.fakes.beeper.beeps, 0);
  QVERIFY(table.Board()->Animating());
  QTest::keyClick(&table.window, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(table.window.State().MoveCount, 3);
  QVERIFY(!table.Board()->Animating());
  // Left alone, an animation draws frames on the way and then ends.
  table.ClickBaseCell(6, 6);
  const int frames = probe.InBetweenFrames();
  QTRY_VERIFY_WITH_TIMEOUT(!table.Board()->Animating(), 1000);
  QVERIFY(probe.InBetweenFrames() > frames);
  QVERIFY(SameColour(CentreOf(table, Grab(table), table.CellOver(6, 6)), DiscColour(Colour(table, 1))));
}

void BoardViewTest::withoutAnimationNoInBetweenFrameIsDrawn() {
  GameWindow table(std::nullopt, true);
  const PaintProbe probe(*table.Board());
  Menu(table, "メニューアニメーション")->trigger();
  QVERIFY(!table.Board()->Animated());
  ChangeSettings(table.window, [](GameSetup& next) { next.RotationRule = Rotation::Allowed; });
  table.Start();
  const int paints = probe.Paints();
  for (const Move move : Notated({"111", "5Rm", "3Lr"})) {
    table.ClickMove(move);
    QVERIFY(!table.Board()->Animating());
    QTest::qWait(60);
  }
  QVERIFY(probe.Paints() > paints);
  QCOMPARE(probe.InBetweenFrames(), 0);
}

// 記号を表示 puts a dot on the first player's discs and a cross on the
// second's, in the turn indicator too, and leaves the discs' colour round
// them; off, as it starts, the board is as it always was.
void BoardViewTest::symbolsMarkEachPlayersDiscsWhenChosen() {
  GameWindow table;
  table.Start();
  const std::vector<std::pair<int, int>> cells{{6, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}};
  for (const auto& [column, row] : cells) table.ClickBaseCell(column, row);
  QAction* symbols = Menu(table, "メニュー記号");
  QVERIFY(symbols != nullptr && symbols->isCheckable() && !symbols->isChecked());
  QCOMPARE(symbols->text(), QStringLiteral("記号を表示(&Y)"));
  const QImage plain = Grab(table);
  const QImage plainTurn = table.TurnIndicator()->grab().toImage();

  symbols->trigger();
  Settle();
  const QImage marked = Grab(table);
  // The symbols' dark grey, which no disc colour comes near.
  const auto dark = [](QColor colour) { return std::max({colour.red(), colour.green(), colour.blue()}) < 80; };
  for (std::size_t n = 0; n < cells.size(); ++n) {
    const TierCell cell = table.CellOver(cells[n].first, cells[n].second);
    const QRectF rect = table.Board()->CellRect(cell);
    const auto at = [&](double across) {
      return marked.pixelColor(Device(table, rect.center() + QPointF(rect.width() * across, 0)));
    };
    const bool first = n % 2 == 0;
    const QString where = QString::number(n);
    QVERIFY2(dark(at(0)), qPrintable(where));
    // Beside the centre the dot is dark and the cross's arms leave a gap.
    QVERIFY2(dark(at(0.1)) == first, qPrintable(where));
    QVERIFY2(SameColour(at(0.3), DiscColour(Colour(table, first ? 1 : 2))), qPrintable(where));
    QVERIFY2(SameColour(at(-0.3), DiscColour(Colour(table, first ? 1 : 2))), qPrintable(where));
  }
  QVERIFY(SameColour(CentreOf(table, marked, table.CellOver(6, 6)), DiscColour(kEmptyCode)));
  // Blue is to move: a cross on the turn indicator.
  const QImage turn = table.TurnIndicator()->grab().toImage();
  QVERIFY(turn != plainTurn);
  QVERIFY(dark(turn.pixelColor(turn.rect().center())));
  QVERIFY(!dark(turn.pixelColor(turn.rect().center() + QPoint(turn.width() / 10, 0))));

  {
    FakePlatform fakes;
    MainWindow again(fakes.Get());
    QVERIFY(again.findChild<QAction*>(QStringLiteral("メニュー記号"))->isChecked());
  }
  symbols->trigger();
  Settle();
  QCOMPARE(Grab(table), plain);
  QCOMPARE(table.TurnIndicator()->grab().toImage(), plainTurn);
}

void BoardViewTest::movingTiersLeaveWhatAWholeRepaintWould_data() {
  QTest::addColumn<QString>("move");
  QTest::addColumn<bool>("animated");
  for (const char* move : {"2Rm", "4Rm", "2Rr", "3Lr"}) {
    for (const bool animated : {true, false}) {
      QTest::addRow("%s, %s", move, animated ? "animated" : "at once") << QString::fromUtf8(move) << animated;
    }
  }
}

// A shift or a turn repaints what its tiers sweep and the marks it takes
// away, not the board; the screen shows what a repaint of the whole board
// would: outside the swept area during the first frame, and everywhere once
// the move is drawn.
void BoardViewTest::movingTiersLeaveWhatAWholeRepaintWould() {
  QFETCH(QString, move);
  QFETCH(bool, animated);
  const Move played = *ParseMove(move.toStdString()).move;
  const auto table = [animated] {
    auto made = std::make_unique<GameWindow>(std::nullopt, true);
    if (!animated) Menu(*made, "メニューアニメーション")->trigger();
    PlayOnEveryTier(*made);
    return made;
  };

  const std::unique_ptr<GameWindow> ended = table();
  PlayAndPaint(*ended, played);
  QTRY_VERIFY(!ended->Board()->Animating());
  Settle();
  const QImage drawn = Screen(*ended);
  ended->Board()->repaint();
  // Above the second tier, the pixels where a lower tier's disc meets the
  // next tier's frame keep the order the first frame drew them in, as a
  // repaint of the whole board at that frame left them.
  if (!animated || played.Tier() == kFirstMovableTier) QCOMPARE(drawn, Screen(*ended));
  if (!animated) return;

  const std::unique_ptr<GameWindow> first = table();
  BoardView* board = first->Board();
  const GameState from = first->window.State();
  PlayAndPaint(*first, played);
  const QImage firstFrame = Screen(*first);
  board->repaint();
  const QImage whole = Screen(*first);
  // Where the tiers are part-way, the two frames differ with the time
  // each was drawn at; nowhere else.
  const double ratio = board->devicePixelRatioF();
  const QRegion swept = BoardAnimation::Swept(DesignMapping::Fit(board->size(), ratio), played, from,
                                              first->window.State())
                            .translated(board->mapTo(&first->window, QPoint()));
  QRegion sweptPixels;
  for (const QRect& rect : swept) {
    sweptPixels += QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
  }
  QCOMPARE(firstFrame.size(), whole.size());
  int outside = 0;
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) {
      if (firstFrame.pixel(x, y) != whole.pixel(x, y) && !sweptPixels.contains(QPoint(x, y))) ++outside;
    }
  }
  QCOMPARE(outside, 0);
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::BoardViewTest)
#include "board_view_test.moc"
