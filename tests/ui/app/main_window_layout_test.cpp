// SPDX-License-Identifier: MIT
// The window as the design lays it out: sizes, places, and which tier lies in front.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QtTest>
#include <memory>

#include "support/controls.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/board/board_view.h"
#include "ui/widgets/board_widgets.h"
#include "ui/panel/side_panel.h"

namespace {

// A pixel of a control drawn on its own, over the window's background.
struct Probe {
  // Offset of the pixel to read, from the top-left of the control's rectangle (board-drawn rows)
  // or of the control's own grabbed image (widget rows).
  QPoint at;
  QColor colour;
};
using Probes = QList<Probe>;

}  // namespace

// Registering Probes as a metatype lets a QTest data column hold a list of probes, so
// addColumn<Probes> and QFETCH(Probes, ...) compile and carry the lists per row.
Q_DECLARE_METATYPE(Probes)

namespace kolmaret::testing {
namespace {

// Background of the board: expected at the board's corner pixels, at hidden cell views and behind
// uncoloured labels.
const QColor kDarkGreen(0, 64, 0);
// Colour of the five-pixel border that FrameColourAt expects around every tier's frame.
const QColor kFrameBorder(64, 0, 0);
// One colour per tier, tier 1 first; TierColour reads it with a one-based tier.
const std::array<QColor, kTierCount> kTierColours{QColor(128, 64, 0), QColor(192, 64, 0), QColor(255, 128, 0),
                                                  QColor(255, 192, 128), QColor(255, 224, 192)};

// The tier must lie in 1..kTierCount: the array index is tier minus one, so tier 3 reads the third
// colour.
QColor TierColour(int tier) { return kTierColours[static_cast<std::size_t>(tier - 1)]; }
// The frontmost frame at a board pixel, and the colour it shows there: its
// tier's colour inside a border five pixels wide.
int FrameTierAt(const Origins& origins, QPoint pixel) {
  // The search runs from the top tier down, so the first frame holding the pixel is the one in
  // front; if no higher frame holds it, tier 1 is returned without checking that tier 1's frame
  // holds the pixel either.
  int tier = kTierCount;
  while (tier > 1 && !FrameRect(tier, OriginOf(origins, tier)).contains(pixel)) --tier;
  return tier;
}

QColor FrameColourAt(const Origins& origins, QPoint pixel) {
  const int tier = FrameTierAt(origins, pixel);
  // Shrinking the frame by five pixels on each side leaves the tier-coloured inside: a frame at
  // (100, 100) sized 200 by 200 keeps (105, 105) to (294, 294), so (102, 150) is border and (150,
  // 150) is tier colour.
  const QRect inside = FrameRect(tier, OriginOf(origins, tier)).adjusted(5, 5, -5, -5);
  return inside.contains(pixel) ? TierColour(tier) : kFrameBorder;
}

// The application palette's button colour, expected at the corner of the labels whose rows pass it
// rather than a tier colour.
QColor SystemFace() { return QApplication::palette().color(QPalette::Button); }

// Tops of the panel row of tiers 2 to 5: caption and rotation buttons, then
// the shift arrows up / left and right / down.
constexpr std::array<int, 4> kRowTops{3120, 4800, 6480, 8160};
// One row per tier 2 to 5; the three tops are for the up arrow, the left and right pair, and the
// down arrow, and kArrowRowOf picks among them.
constexpr std::array<std::array<int, 3>, 4> kArrowTops{
    {{2760, 3240, 3720}, {4440, 4920, 5400}, {6120, 6600, 7080}, {7800, 8280, 8760}}};

// A label of the design; its background shows at its corner pixel.
void AddLabel(const char* name, int index, QRect rect, const QString& caption, bool visible, QColor background) {
  // Indexed controls get rows such as "Label4(3)"; a negative index gives the bare name.
  const QString row =
      index < 0 ? QString::fromUtf8(name) : QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index);
  // The values follow the column order set up in the data function; picture is always -1 because a
  // label is never a picture view, and the single probe at (1, 1) reads the label's background.
  QTest::newRow(qPrintable(row)) << QString::fromUtf8(name) << index << rect << caption << visible << -1
                                 << Probes{{{1, 1}, background}};
}

}  // namespace

// Layout checks run against one unplayed window shared by every row; tests that need a fresh or
// played window build their own GameWindow.
class MainWindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // Built once before the first test and only read by the layout checks, so every data row sees
  // the window as the program opens it.
  void initTestCase() { design_ = std::make_unique<GameWindow>(); }
  void cleanupTestCase() { design_.reset(); }

  void clientAreaIsTheDesignSize();
  void controlsStartWhereTheDesignPutsThem_data();
  void controlsStartWhereTheDesignPutsThem();
  void frontmostTierOwnsEveryBaseCell_data();
  void frontmostTierOwnsEveryBaseCell();
  void labelsLieInFrontOfCellViews_data();
  void labelsLieInFrontOfCellViews();

 private:
  std::unique_ptr<GameWindow> design_;  // never played: the window as the program opens it
};

// The client area: title, a non-null icon, and a 1016 by 714 board in dark green.
void MainWindowLayoutTest::clientAreaIsTheDesignSize() {
  MainWindow& window = design_->window;
  QCOMPARE(window.windowTitle(), QStringLiteral("KOLMARET"));
  QVERIFY(!window.windowIcon().isNull());
  QCOMPARE(design_->Board()->size(), QSize(1016, 714));
  // The board's top-left maps to (0, menu bar height) in the window: it sits directly below the
  // menu bar with no left margin.
  QCOMPARE(design_->Board()->mapTo(&window, QPoint(0, 0)), QPoint(0, window.menuBar()->height()));
  QVERIFY(SameColour(design_->PixelAt({0, 0}), kDarkGreen));
  // (1015, 713) is the last pixel of a 1016 by 714 board, so both extreme corners are covered.
  QVERIFY(SameColour(design_->PixelAt({1015, 713}), kDarkGreen));
}

void MainWindowLayoutTest::controlsStartWhereTheDesignPutsThem_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("index");
  QTest::addColumn<QRect>("rect");
  QTest::addColumn<QString>("caption");  // null: not a label
  QTest::addColumn<bool>("visible");
  QTest::addColumn<int>("picture");  // cell code shown; -1: not a picture view
  QTest::addColumn<Probes>("probes");

  // A picture view that starts hidden with picture code 0; grab still renders a hidden widget, so
  // its probe at (20, 20) expects the plain background.
  QTest::newRow("Image6") << QStringLiteral("Image6") << -1 << PixelRect(13440, 480, 615, 615) << QString() << false
                          << 0 << Probes{{{20, 20}, kDarkGreen}};
  AddLabel("Label9", -1, PixelRect(12240, 600, 1215, 495), QStringLiteral("手番"), true, kDarkGreen);
  AddLabel("Label8", -1, PixelRect(10080, 9720, 4695, 735), QStringLiteral(""), true, kDarkGreen);
  AddLabel("Label7", -1, PixelRect(10080, 600, 1335, 495), QStringLiteral(""), true, kDarkGreen);
  AddLabel("Label6", -1, PixelRect(8520, 600, 1335, 495), QStringLiteral("手数"), true, kDarkGreen);
  AddLabel("Label5", -1, PixelRect(3240, 360, 4335, 975), QStringLiteral("KOLMARET"), true, kDarkGreen);

  // Arrows run four to a tier: up, left, right, down, matching the direction taken as index % 4
  // below.
  static constexpr std::array<const char*, 4> kArrowCaptions{"上", "左", "右", "下"};
  static constexpr std::array<int, 4> kArrowLefts{12360, 12000, 12720, 12360};
  static constexpr std::array<int, 4> kArrowRowOf{0, 1, 1, 2};  // up; left and right; down
  for (int index = 0; index < SidePanel::kShiftArrowCount; ++index) {
    // Example: index 5 gives row 1 (tier 3) and direction 1 (left), so its rect starts at 12000
    // across and kArrowTops[1][1] = 4920 down, with TierColour(3) behind it.
    const auto row = static_cast<std::size_t>(index / 4);
    const auto direction = static_cast<std::size_t>(index % 4);
    AddLabel(
        "Label4", index,
        PixelRect(kArrowLefts[direction], kArrowTops[row][static_cast<std::size_t>(kArrowRowOf[direction])], 615, 375),
        QString::fromUtf8(kArrowCaptions[direction]), true, TierColour(index / 4 + 2));
  }

  // Of the two Label2 controls, index 1 starts visible and index 0 (below) starts hidden.
  AddLabel("Label2", 1, PixelRect(12000, 1800, 1215, 495), QStringLiteral("移動"), true, SystemFace());
  for (int index = 0; index < SidePanel::kTurnButtonCount; ++index) {
    // Even indices are the left buttons at 13680, odd the right at 14400; index 3 is a right
    // button at kRowTops[1] = 4800 on tier 3's colour, and every one starts hidden.
    const bool left = index % 2 == 0;
    AddLabel("Label3", index, PixelRect(left ? 13680 : 14400, kRowTops[static_cast<std::size_t>(index / 2)], 615, 495),
             left ? QStringLiteral("左") : QStringLiteral("右"), false, TierColour(index / 2 + 2));
  }
  AddLabel("Label2", 0, PixelRect(13680, 1800, 1215, 495), QStringLiteral("回転"), false, SystemFace());
  AddLabel("Label1", 0, PixelRect(10080, 1800, 1335, 495), QStringLiteral("ボード"), true, SystemFace());
  static constexpr std::array<const char*, 4> kRowCaptions{"第２段", "第３段", "第４段", "第５段"};
  // Label1(1) to Label1(4) share kRowTops with the turn buttons and take the colour of tier index
  // + 1; Label1(0) sits above them at 1800.
  for (int index = 1; index <= 4; ++index) {
    const auto row = static_cast<std::size_t>(index - 1);
    AddLabel("Label1", index, PixelRect(10080, kRowTops[row], 1335, 495), QString::fromUtf8(kRowCaptions[row]), true,
             TierColour(index + 1));
  }

  // The board in start layout fig. A: ring views show the empty disc,
  // interior views are hidden and have no picture.
  for (int tier = kTierCount; tier >= 1; --tier) {
    // Cells are numbered row by row from 0: index = (y - 1) * side + (x - 1), so on a side of 4
    // index 6 is x 3, y 2.
    const int side = TierSide(tier);
    for (int index = 0; index < side * side; ++index) {
      const int x = index % side + 1;
      const int y = index / side + 1;
      const bool ring = IsRingCell(tier, x, y);
      // Ring cells are visible and show the empty disc at (40, 40); interior cells are hidden with
      // code 0, and the test returns before reading their probe.
      const Probes probes{{{40, 40}, ring ? DiscColour(kEmptyCode) : kDarkGreen}};
      QTest::addRow("Image%d(%d) cell (%d, %d)", tier, index, x, y)
          << QStringLiteral("Image%1").arg(tier) << index << CellViewRect(OriginOf(kFigA, tier), x, y) << QString()
          << ring << (ring ? kEmptyCode : 0) << probes;
    }
  }
  // Shape1 is indexed from 0 for tier 1; probe (2, 2) falls in the five-pixel border and (7, 7)
  // just inside it.
  for (int tier = kTierCount; tier >= 1; --tier) {
    QTest::addRow("Shape1(%d)", tier - 1)
        << QStringLiteral("Shape1") << tier - 1 << FrameRect(tier, OriginOf(kFigA, tier)) << QString() << true << -1
        << Probes{{{2, 2}, kFrameBorder}, {{7, 7}, TierColour(tier)}};
  }
  // The design's own figures for tier 5, against the rule used above.
  QTest::newRow("Shape1(4) at 1470, 7020")
      << QStringLiteral("Shape1") << 4 << PixelRect(1470, 7020, 2680, 2680) << QString() << true << -1 << Probes{};
  // These rows carry no probes: only the rectangle and the code shown are compared, checking the
  // rule-built rectangles against the design's figures.
  QTest::newRow("Image5(0) at 1560, 7080") << QStringLiteral("Image5") << 0 << PixelRect(1560, 7080, 1215, 1215)
                                           << QString() << true << kEmptyCode << Probes{};
  QTest::newRow("Image1(35) at 8160, 8400") << QStringLiteral("Image1") << 35 << PixelRect(8160, 8400, 1215, 1215)
                                            << QString() << true << kEmptyCode << Probes{};
  // Tier 1's whole frame as the design gives it, the largest of the five.
  QTest::newRow("Shape1(0) at 1470, 1740")
      << QStringLiteral("Shape1") << 0 << PixelRect(1470, 1740, 7960, 7960) << QString() << true << -1 << Probes{};
}

// Rows take one of two paths: board-drawn frames and cells are checked through the board's
// rectangles and a snapshot, every other row as a widget on the side panel.
void MainWindowLayoutTest::controlsStartWhereTheDesignPutsThem() {
  QFETCH(QString, name);
  QFETCH(int, index);
  QFETCH(QRect, rect);
  QFETCH(QString, caption);
  QFETCH(bool, visible);
  QFETCH(int, picture);
  QFETCH(Probes, probes);

  // The tiers' frames and cells are drawn by the board, no widgets of their
  // own: they are found through the board's cell and frame rectangles.
  const bool drawn = name == QStringLiteral("Shape1") || (name.startsWith(QStringLiteral("Image")) && name != QStringLiteral("Image6"));
  if (drawn) {
    BoardView* board = design_->Board();
    if (name == QStringLiteral("Shape1")) {
      QCOMPARE(board->FrameRect(index + 1).toRect(), rect);
    } else {
      // The tier is the number after "Image": "Image3" gives 3, and its index is turned back into
      // x and y the same way the data rows built it.
      const int tier = name.mid(5).toInt();
      const int side = TierSide(tier);
      const TierCell cell{tier, index % side + 1, index / side + 1};
      QCOMPARE(design_->CellRect(tier, index), rect);
      // Visibility of a drawn cell is derived from its code: any code but kInteriorCode counts as
      // shown.
      QCOMPARE(board->CodeShown(cell) != kInteriorCode, visible);
      QCOMPARE(board->CodeShown(cell), picture);
      // An interior cell is never drawn: the tier above covers it.
      if (!visible) return;
    }
    // Probe positions are the row's rect top-left plus the offset, in the same coordinates as the
    // board rectangles compared above.
    const QImage snapshot = design_->Snapshot();
    for (const Probe& probe : probes) {
      const QColor actual = snapshot.pixelColor(rect.topLeft() + probe.at);
      QVERIFY2(SameColour(actual, probe.colour), qPrintable(QStringLiteral("pixel (%1, %2) is %3, not %4")
                                                                .arg(probe.at.x())
                                                                .arg(probe.at.y())
                                                                .arg(actual.name())
                                                                .arg(probe.colour.name())));
    }
    // Drawn rows end here; the panel and widget checks below do not apply to them.
    return;
  }

  // Looked up by name and index, with -1 for the unindexed controls.
  auto* control = Control<QWidget>(&design_->window, name, index);
  QVERIFY(control != nullptr);
  // On the side panel, which lies over the whole board: its geometry is the board's.
  QCOMPARE(control->parentWidget(), design_->window.Panel());
  QCOMPARE(design_->window.Panel()->parentWidget(), design_->Board());
  // Because the panel covers the board exactly, panel coordinates equal board coordinates, so
  // design rects compare directly with control geometry.
  QCOMPARE(design_->window.Panel()->geometry(), design_->Board()->rect());
  QCOMPARE(control->geometry(), rect);
  QCOMPARE(control->isVisible(), visible);
  // A null caption marks a non-label; Label8 and Label7 have empty but non-null captions and are
  // still checked as labels.
  if (!caption.isNull()) {
    auto* label = qobject_cast<QLabel*>(control);
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), caption);
    // Labels must not take focus.
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
  }
  // Only Image6 has a picture code of 0 or more; every other widget row passes -1 and skips this
  // check.
  if (picture >= 0) {
    auto* view = qobject_cast<PictureView*>(control);
    QVERIFY(view != nullptr);
    QCOMPARE(view->PictureCode(), picture);
  }
  // grab renders the control on its own, so the probe offsets are in the control's own
  // coordinates, and the failure message reports alpha to show where a pixel was left transparent.
  const QImage image = control->grab().toImage();
  for (const Probe& probe : probes) {
    const QColor actual = image.pixelColor(probe.at);
    QVERIFY2(SameColour(actual, probe.colour), qPrintable(QStringLiteral("pixel (%1, %2) is %3 alpha %4, not %5")
                                                              .arg(probe.at.x())
                                                              .arg(probe.at.y())
                                                              .arg(actual.name())
                                                              .arg(actual.alpha())
                                                              .arg(probe.colour.name())));
  }
}

// The unplayed window and a started game in each start layout.
void MainWindowLayoutTest::frontmostTierOwnsEveryBaseCell_data() {
  QTest::addColumn<bool>("startGame");
  QTest::addColumn<int>("layout");
  QTest::newRow("design, fig. A") << false << static_cast<int>(Layout::FigA);
  QTest::newRow("game in fig. A") << true << static_cast<int>(Layout::FigA);
  QTest::newRow("game in fig. B") << true << static_cast<int>(Layout::FigB);
}

// What a click reaches at each base cell is the topmost tier's view there,
// and in the gaps between views the frame of the topmost tier there. The
// discs' corners are transparent: the frame shows through.
void MainWindowLayoutTest::frontmostTierOwnsEveryBaseCell() {
  QFETCH(bool, startGame);
  QFETCH(int, layout);
  GameWindow table;
  // The layout is set before any Start, so a started game begins in it and the origins chosen
  // below match what is drawn.
  ChangeSettings(table.window, [&](GameSetup& next) { next.StartLayout = static_cast<Layout>(layout); });
  if (startGame) table.Start();
  // Origins used only to predict frame colours in the snapshot.
  const Origins origins = static_cast<Layout>(layout) == Layout::FigA ? kFigA : kFigB;
  const QImage board = table.Snapshot();

  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column) {
      const QString where = QStringLiteral("base cell (%1, %2)").arg(column).arg(row);
      const QPoint centre = BaseCellCentre(column, row);
      // A null FrontAt means no panel widget covers the point, so a click there reaches the board.
      QVERIFY2(table.FrontAt(centre) == nullptr, qPrintable(where + QStringLiteral(" is the board's")));
      // The board's hit test at the centre must give the cell of the topmost tier over that base
      // cell.
      QVERIFY2(table.Board()->CellAt(centre) == table.CellOver(column, row),
               qPrintable(where + QStringLiteral(" reaches the tier in sight")));
      // No move has been made, so every base cell's centre shows the empty disc.
      QVERIFY2(SameColour(board.pixelColor(centre), DiscColour(kEmptyCode)), qPrintable(where));
      // One pixel in from the base cell view's top-left lands in the disc's transparent corner,
      // where the frame in front must show.
      const QPoint corner = CellViewRect({column, row}, 1, 1).topLeft() + QPoint(1, 1);
      QVERIFY2(SameColour(board.pixelColor(corner), FrameColourAt(origins, corner)), qPrintable(where));

      // The last column has no gap on its right to check.
      if (column == kBaseSide) continue;
      // A click in the gap reaches the frame there, which makes no move.
      const QPoint gap(CellViewRect({column, row}, 1, 1).right() + 4, centre.y());
      // Four pixels past the view's right edge is in the gap: neither a panel widget nor any cell.
      QVERIFY2(table.FrontAt(gap) == nullptr && !table.Board()->CellAt(gap).has_value(),
               qPrintable(QStringLiteral("gap right of ") + where));
      QVERIFY2(SameColour(board.pixelColor(gap), FrameColourAt(origins, gap)),
               qPrintable(QStringLiteral("gap right of ") + where));
    }
  }
}

// The same panel controls as the layout rows, with the same names and indices.
void MainWindowLayoutTest::labelsLieInFrontOfCellViews_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("index");
  QTest::newRow("Image6") << QStringLiteral("Image6") << -1;
  for (const char* name : {"Label9", "Label8", "Label7", "Label6", "Label5"}) {
    QTest::newRow(name) << QString::fromUtf8(name) << -1;
  }
  for (int index = 0; index < SidePanel::kShiftArrowCount; ++index)
    QTest::addRow("Label4(%d)", index) << QStringLiteral("Label4") << index;
  for (int index = 0; index < SidePanel::kTurnButtonCount; ++index)
    QTest::addRow("Label3(%d)", index) << QStringLiteral("Label3") << index;
  for (int index = 0; index <= 1; ++index) QTest::addRow("Label2(%d)", index) << QStringLiteral("Label2") << index;
  for (int index = 0; index <= 4; ++index) QTest::addRow("Label1(%d)", index) << QStringLiteral("Label1") << index;
}

// Each row uses a fresh window so hiding a control cannot affect the other rows.
void MainWindowLayoutTest::labelsLieInFrontOfCellViews() {
  QFETCH(QString, name);
  QFETCH(int, index);
  GameWindow table;
  auto* control = Control<QWidget>(&table.window, name, index);
  QVERIFY(control != nullptr);
  // Geometry is in panel coordinates, which equal board coordinates, so FrontAt takes the centre
  // unchanged.
  const QPoint centre = control->geometry().center();

  // The board lies behind every control of the panel: hidden, the control
  // leaves the board to a click there.
  control->hide();
  // Hidden, the control must not be found, leaving the point to the board.
  QCOMPARE(table.FrontAt(centre), nullptr);
  control->show();
  // Shown again, the control itself must be in front at its centre.
  QCOMPARE(table.FrontAt(centre), control);
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::MainWindowLayoutTest)
#include "main_window_layout_test.moc"
