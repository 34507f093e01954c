// SPDX-License-Identifier: MIT
// The real main window on fakes, with the board's places worked out apart from the program.
#include "support/game_window.h"

#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QtTest>
#include <cstdlib>

#include "rules/visibility.h"
#include "support/controls.h"
#include "ui/design/fonts.h"
#include "ui/board/board_view.h"
#include "ui/widgets/board_widgets.h"
#include "ui/panel/side_panel.h"

namespace kolmaret::testing {

namespace {

// The step from one cell to the next in the coordinates passed to PixelRect; CellViewRect and
// FrameRect both scale tier origins and cell indexes by it.
constexpr int kPitch = 1320;

// Clicks whatever a player would hit at `boardPixel`: the frontmost visible
// widget there, or the board itself.
void ClickAt(QWidget* board, QPoint boardPixel) {
  // childAt gives the frontmost visible child at the point, so an arrow or button over the board
  // takes the click just as it would for a player.
  QWidget* target = board->childAt(boardPixel);
  if (target == nullptr) target = board;
  // The point is mapped from board coordinates into the target's own coordinates before clicking.
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(board, boardPixel));
}

}  // namespace

// Tier numbers start at 1, so tier t is stored at index t - 1.
Origins OriginsOf(const GameState& state) {
  Origins origins{};
  for (int tier = 1; tier <= kTierCount; ++tier) {
    origins[static_cast<std::size_t>(tier - 1)] = {state.TierX(tier), state.TierY(tier)};
  }
  return origins;
}

QRect CellViewRect(TierOrigin origin, int x, int y) {
  // Cell indexes start at 1, hence the - 1; for origin (0, 0), cell (1, 1) gives PixelRect(240,
  // 480, 1215, 1215) and cell (2, 1) starts at 1560, leaving a gap of 105 between cells.
  return PixelRect((origin.x + x - 1) * kPitch + 240, (origin.y + y - 1) * kPitch + 480, 1215, 1215);
}

QRect FrameRect(int tier, TierOrigin origin) {
  // The frame spans the tier's cells plus 40 and begins 90 left of and 60 above its first cell
  // (150 against 240 and 420 against 480).
  const int size = TierSide(tier) * kPitch + 40;
  return PixelRect(origin.x * kPitch + 150, origin.y * kPitch + 420, size, size);
}

// Treating the base column and row as an origin with cell (1, 1) gives the centre of that base
// square whichever tier is seen there.
QPoint BaseCellCentre(int column, int row) { return CellViewRect({column, row}, 1, 1).center(); }

QColor DiscColour(int code) {
  static const std::array<QColor, kCodeCount> kDiscs{
      QColor(),          QColor(255, 255, 128), QColor(255, 0, 0),   QColor(7, 6, 245),   QColor(255, 255, 0),
      QColor(0, 128, 0), QColor(6, 252, 245),   QColor(254, 3, 125), QColor(128, 255, 0), QColor(128, 0, 0),
      QColor(0, 0, 0),   QColor(252, 252, 243)};
  // at() checks the code against the table's size and throws for a code outside it.
  return kDiscs.at(static_cast<std::size_t>(code));
}

bool SameColour(QColor actual, QColor expected) {
  constexpr int kTolerance = 3;  // smooth scaling may shift a channel by a step or two
  // Two fully transparent pixels match whatever their colour channels hold; otherwise alpha must
  // be equal and each channel must be within 3.
  if (actual.alpha() == 0 && expected.alpha() == 0) return true;
  return actual.alpha() == expected.alpha() && std::abs(actual.red() - expected.red()) <= kTolerance &&
         std::abs(actual.green() - expected.green()) <= kTolerance &&
         std::abs(actual.blue() - expected.blue()) <= kTolerance;
}

std::vector<Move> Notated(std::initializer_list<const char*> notations) {
  std::vector<Move> moves;
  // Each notation is taken to parse, since the result is dereferenced without a check.
  for (const char* notation : notations) moves.push_back(*ParseMove(notation).move);
  return moves;
}

// Moves go straight to the controller and skip the board, unlike ClickMove.
void GameWindow::Play(Move move) { window.Controller().Input(move); }

void GameWindow::PlayAll(const std::vector<Move>& moves) {
  for (const Move move : moves) Play(move);
}

namespace {

// Returning a value lets this run in the constructor's member initialiser list, so the fonts and
// the test settings are in place before the window reads them.
bool Prepare(bool animated) {
  RegisterFontSubstitutes();
  UseTestSettings();
  // The animation choice is written into the test settings folder that UseTestSettings has just
  // set up.
  QSettings(QSettings::UserScope, QStringLiteral("kolmaret"), QStringLiteral("kolmaret"))
      .setValue(QStringLiteral("view/animation"), animated);
  return true;
}

FakePlatform Keeping(std::optional<QByteArray> keptGame) {
  FakePlatform fakes;
  // An empty optional means there is no kept game to load at start.
  fakes.games.bytes = std::move(keptGame);
  return fakes;
}

}  // namespace

GameWindow::GameWindow(std::optional<QByteArray> keptGame, bool animated)
    : fontsReady_(Prepare(animated)), fakes(Keeping(std::move(keptGame))), window(fakes.Get()) {
  window.show();
  // The wait's result is deliberately unused, so a window that is slow to appear does not fail the
  // constructor.
  [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
}

BoardView* GameWindow::Board() const { return window.Board(); }

QAction* GameWindow::Action(const char* name) const { return window.findChild<QAction*>(QString::fromUtf8(name)); }

QLabel* GameWindow::Label(const char* name, int index) {
  return Control<QLabel>(&window, QString::fromUtf8(name), index);
}

QRect GameWindow::CellRect(int tier, int index) const {
  const int side = TierSide(tier);
  // Indexes run row by row from 0: on a side of 3, index 4 is x = 2, y = 2.
  return Board()->CellRect({tier, index % side + 1, index / side + 1}).toRect();
}

QColor GameWindow::CentreColour(int tier, int index) const { return PixelAt(CellRect(tier, index).center()); }

PictureView* GameWindow::TurnIndicator() { return Control<PictureView>(&window, QStringLiteral("Image6")); }

void GameWindow::Start() {
  // The start action is found by its object name, and the test fails here if it is missing.
  QAction* start = Action("メニュー開始");
  QVERIFY(start != nullptr);
  start->trigger();
}

// At the centre the board draws the cell in sight there, at whatever size.
void GameWindow::ClickBaseCell(int column, int row) {
  // CellOver picks the tier cell visible at that base square, and the board's own rectangle for it
  // gives the click point at the current size.
  ClickAt(Board(), Board()->CellRect(CellOver(column, row)).toRect().center());
}

void GameWindow::ClickArrow(int index) {
  QLabel* arrow = Label("Label4", index);
  QVERIFY(arrow != nullptr);
  // The label's geometry is in its parent's coordinates, and it is used here directly as a board
  // pixel.
  ClickAt(Board(), arrow->geometry().center());
}

void GameWindow::ClickRotation(int index) {
  QLabel* button = Label("Label3", index);
  QVERIFY(button != nullptr);
  ClickAt(Board(), button->geometry().center());
}

void GameWindow::ClickMove(Move move) {
  switch (move.Kind()) {
    case Action::Placement: {
      // A placement is clicked on the base square where its target cell is visible.
      const BaseCell cell = BaseCellOf(window.State(), {move.Tier(), move.X(), move.Y()});
      ClickBaseCell(cell.column, cell.row);
      return;
    }
    case Action::Shift:
      // Every arrow whose move matches is clicked; when none matches, nothing is clicked.
      for (int index = 0; index < SidePanel::kShiftArrowCount; ++index) {
        if (SidePanel::ShiftArrowMove(index) == move) ClickArrow(index);
      }
      return;
    case Action::Rotation:
      for (int index = 0; index < SidePanel::kTurnButtonCount; ++index) {
        if (SidePanel::TurnButtonMove(index) == move) ClickRotation(index);
      }
      return;
    case Action::None:
      return;
  }
}

TierCell GameWindow::CellOver(int column, int row) const { return VisibleCell(window.State(), {column, row}); }

void GameWindow::VerifyShowsState() {
  const GameState& state = window.State();
  for (int tier = 1; tier <= kTierCount; ++tier) {
    const TierOrigin origin{state.TierX(tier), state.TierY(tier)};
    // The board's frame and cell rectangles are checked against the positions worked out here
    // independently of the program.
    QCOMPARE(Board()->FrameRect(tier).toRect(), FrameRect(tier, origin));
    const int side = TierSide(tier);
    for (int index = 0; index < side * side; ++index) {
      const int x = index % side + 1;
      const int y = index / side + 1;
      QCOMPARE(CellRect(tier, index), CellViewRect(origin, x, y));
      QCOMPARE(Board()->CodeShown({tier, x, y}), state.Cells(tier, x, y));
    }
  }
  const QImage board = Snapshot();
  for (int row = 1; row <= kBaseSide; ++row) {
    for (int column = 1; column <= kBaseSide; ++column) {
      const QPoint centre = BaseCellCentre(column, row);
      // No widget may cover a base-square centre, or the pixel read below would show that widget
      // instead of the disc.
      QCOMPARE(FrontAt(centre), nullptr);
      const TierCell cell = VisibleCell(state, {column, row});
      QVERIFY(Board()->CellAt(centre) == cell);
      QVERIFY(SameColour(board.pixelColor(centre), DiscColour(state.Cells(cell.tier, cell.x, cell.y))));
    }
  }
  // The turn indicator and move counter are checked only while the game is on.
  if (!state.GameOn) return;
  // The indicator must show the colour code of the player whose turn it is.
  QCOMPARE(TurnIndicator()->PictureCode(), window.Model().History().Settings().PlayerColour(state.CurrentPlayer));
  QCOMPARE(Label("Label7")->text(), QString::number(state.MoveCount));
}

QWidget* GameWindow::FrontAt(QPoint boardPixel) const { return Board()->childAt(boardPixel); }

// Each call grabs the board again, so PixelAt reflects the current drawing but costs a full
// render.
QImage GameWindow::Snapshot() const { return Board()->grab().toImage(); }

QColor GameWindow::PixelAt(QPoint boardPixel) const { return Snapshot().pixelColor(boardPixel); }

}  // namespace kolmaret::testing
