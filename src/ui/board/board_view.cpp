// SPDX-License-Identifier: MIT
// The board as one painted view: it shows the game's state and reports clicks.
#include "ui/board/board_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/board/board_accessible.h"
#include "ui/board/board_animation.h"
#include "ui/board/board_geometry.h"
#include "ui/board/board_places.h"
#include "ui/design/twips.h"
#include "ui/board/mark_shapes.h"
#include "ui/design/board_colours.h"
#include "ui/design/player_symbol.h"

namespace kolmaret {

namespace {

constexpr QColor kFrameBorder{64, 0, 0};
constexpr int kFrameBorderTwips = 75;  // 5 pixels at the design size

// The hint's ring: white, 4 pixels wide at the design size, inside the cell.
constexpr QColor kHintColour{255, 255, 255};
constexpr double kHintWidthTwips = 60;

// Marks are light over dark (see marks::Stroke); the other player's lines
// are yellow.
constexpr QColor kMarkLight{255, 255, 255};
constexpr QColor kOpponentLight{255, 255, 0};

// Fills `outer` but for `hole`, which the caller fills next: every pixel is
// written once. Both lie on whole device pixels, so the parts meet exactly.
// A part wholly outside the area being repainted is passed over, so a move
// that repaints one cell pays for no more than that cell.
void FillAround(QPainter& painter, const QRectF& outer, const QRectF& hole, QColor colour) {
  const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : outer;
  const std::array<QRectF, 4> parts{QRectF(outer.topLeft(), QPointF(outer.right(), hole.top())),
                                    QRectF(QPointF(outer.left(), hole.bottom()), outer.bottomRight()),
                                    QRectF(QPointF(outer.left(), hole.top()), hole.bottomLeft()),
                                    QRectF(hole.topRight(), QPointF(outer.right(), hole.bottom()))};
  for (const QRectF& part : parts) {
    if (part.intersects(clip)) painter.fillRect(part, colour);
  }
}

}  // namespace

BoardView::BoardView(QWidget* parent) : QWidget(parent), animation_(new BoardAnimation(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The panel's transparent controls show the background, as the board does.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBoardBackground);
  setPalette(palette);
  setMinimumSize(SmallestSize());
  setFocusPolicy(Qt::StrongFocus);
  connect(animation_, &BoardAnimation::frameDue, this, [this] { update(animationArea_); });
  connect(animation_, &BoardAnimation::finished, this,
          [this] { update(animationArea_ + MarksArea(marks_) + lastFrameArea_); });
  connect(&keyboard_, &BoardKeyboard::cursorMoved, this, &BoardView::cursorMoved);
  connect(&keyboard_, &BoardKeyboard::cellChosen, this, &BoardView::cellClicked);
  connect(&keyboard_, &BoardKeyboard::stackAsked, this, &BoardView::stackAsked);
  connect(&keyboard_, &BoardKeyboard::moveKeyed, this, &BoardView::moveKeyed);
  connect(this, &BoardView::cursorMoved, this, [this] { NotifyCursorFocus(this); });
}

BoardView::~BoardView() = default;

QSize BoardView::DesignSize() { return DesignMapping::DesignSize(); }

QSize BoardView::SmallestSize() { return DesignSize() * 3 / 4; }

DesignMapping BoardView::Map() const { return mapping_.AtRatio(devicePixelRatioF()); }

QRectF BoardView::CellRect(TierCell cell) const { return CellPlace(Map(), state_, cell); }

QRectF BoardView::FrameRect(int tier) const { return FramePlace(Map(), state_, tier); }

std::optional<TierCell> BoardView::CellAt(QPointF point) const {
  const QPointF twips = mapping_.Twips(point);
  // Base column c starts c pitches from the grid's edge (CellViewTopLeft).
  const int column = static_cast<int>(std::floor((twips.x() - kGridLeft) / kGridPitch));
  const int row = static_cast<int>(std::floor((twips.y() - kGridTop) / kGridPitch));
  if (column < 1 || column > kBaseSide || row < 1 || row > kBaseSide) return std::nullopt;
  const TierCell cell = VisibleCell(state_, {column, row});
  if (!CellRect(cell).contains(point)) return std::nullopt;  // the gap between two cells
  return cell;
}

int BoardView::CodeShown(TierCell cell) const { return state_.Cells(cell.tier, cell.x, cell.y); }

void BoardView::Show(const GameState& state, BoardMarks marks, std::optional<Move> played) {
  FinishAnimation();
  const GameState from = state_;
  // Only what changed is repainted: the cells whose codes changed, the marks
  // and, when tiers move, what they sweep, so a placement costs a cell and a
  // shift or a turn its tiers, not the board.
  const bool tiersMove = played && played->Kind() != Action::Placement && played->Tier() >= kFirstMovableTier &&
                         played->Tier() <= kTierCount;
  const int firstMoving = tiersMove ? played->Tier() : kTierCount + 1;
  // While tiers move no mark is drawn: the first frame takes away every mark
  // the whole board's repaint would, the hint and the focus included.
  QRegion changed = MarksArea(marks_);
  if (tiersMove) changed += HintArea();
  state_ = state;
  marks_ = std::move(marks);
  changed += MarksArea(marks_);
  if (tiersMove) changed += HintArea();
  bool sweptOnly = true;
  for (int tier = 1; tier <= kTierCount; ++tier) {
    if (tier >= firstMoving) {
      changed += FramePlace(Map(), from, tier).toAlignedRect();
      changed += FrameRect(tier).toAlignedRect();
      continue;
    }
    // A tier moved by no move this view can sweep: the board is repainted.
    if (from.TierX(tier) != state.TierX(tier) || from.TierY(tier) != state.TierY(tier)) sweptOnly = false;
    for (int y = 1; y <= TierSide(tier); ++y) {
      for (int x = 1; x <= TierSide(tier); ++x) {
        if (from.Cells(tier, x, y) != state.Cells(tier, x, y)) changed += CellRect({tier, x, y}).toAlignedRect();
      }
    }
  }
  const bool animating = played && animated_ && isVisible();
  lastFrameArea_ = QRegion();
  if (animating) {
    animation_->Start(*played, from);
    animationArea_ = AnimationArea();
    if (tiersMove) changed += MovingOrderArea(firstMoving);
  }
  if (tiersMove) {
    const QRegion swept = BoardAnimation::Swept(Map(), *played, from, state_);
    if (swept.isEmpty()) sweptOnly = false;
    // As an animation's frames, the first and the last repaint what the
    // moving tiers sweep; the rest of the board is as it was.
    changed += swept & rect();
    // The last frame also puts back, in the square round a turn, what the
    // first took away: the marks, the focus and the moving order's pixels.
    if (animating) lastFrameArea_ = (changed + keyboard_.AreaBeforeAndNow()) & SquareArea();
  }
  if (sweptOnly) {
    update(changed);
  } else {
    update();
  }
  NotifyCellsChanged(this, from);
  keyboard_.Update();
}

bool BoardView::Animating() const { return animation_->Running(); }

void BoardView::FinishAnimation() { animation_->Finish(); }

// Where marks of `marks` are drawn on the board as it stands.
QRegion BoardView::MarksArea(const BoardMarks& marks) const {
  const int margin = marks::Reach(Map().Length(kGridPitch));
  const auto around = [&](const QRectF& rect) { return rect.toAlignedRect().adjusted(-margin, -margin, margin, margin); };
  QRegion area;
  if (marks.lastMove) {
    const Move move = *marks.lastMove;
    if (move.Kind() == Action::Placement) {
      area += around(CellRect({move.Tier(), move.X(), move.Y()}));
    } else if (move.Tier() >= 1 && move.Tier() <= kTierCount) {
      area += around(FrameRect(move.Tier()));
    }
  }
  for (const WinningLine& line : marks.lines) {
    for (const LineCell& cell : line.cells) area += around(CellRect(VisibleCell(state_, {cell.x, cell.y})));
  }
  return area;
}

// Where the order a moving frame draws the tiers in, each tier's frame and
// then its discs, shows below the tier `firstMoving`: a disc's edge pixel
// under the next tier's frame. The first frame repaints these as a whole
// repaint would.
QRegion BoardView::MovingOrderArea(int firstMoving) const {
  QRegion area;
  for (int tier = 1; tier + 1 < firstMoving; ++tier) {
    const QRect next = FrameRect(tier + 1).toAlignedRect();
    for (int y = 1; y <= TierSide(tier); ++y) {
      for (int x = 1; x <= TierSide(tier); ++x) {
        if (state_.Cells(tier, x, y) == kInteriorCode) continue;
        area += CellRect({tier, x, y}).toAlignedRect().adjusted(-1, -1, 1, 1) & next;
      }
    }
  }
  return area;
}

// Where the hint's ring is drawn on the board as it stands.
QRegion BoardView::HintArea() const { return hint_ ? QRegion(CellRect(*hint_).toAlignedRect()) : QRegion(); }

QRect BoardView::SquareArea() const {
  if (!animation_->Running()) return rect();
  const QRect area = BoardAnimation::Area(Map(), animation_->Played(), animation_->From(), state_);
  return area.isNull() ? rect() : area & rect();
}

QRegion BoardView::AnimationArea() const {
  if (!animation_->Running()) return rect();
  const QRegion area = BoardAnimation::Swept(Map(), animation_->Played(), animation_->From(), state_);
  return area.isEmpty() ? QRegion(rect()) : area & rect();
}

void BoardView::SetHint(std::optional<TierCell> cell) {
  if (cell == hint_) return;
  update(HintArea());
  hint_ = cell;
  update(HintArea());
}

void BoardView::SetAnimated(bool animated) {
  animated_ = animated;
  if (!animated) FinishAnimation();
}

void BoardView::SetSymbols(std::optional<SymbolColours> colours) {
  if (colours == symbols_) return;
  symbols_ = colours;
  update();
}

void BoardView::SetMarksShown(bool shown) {
  if (shown == marksShown_) return;
  marksShown_ = shown;
  update(MarksArea(marks_));
}

void BoardView::resizeEvent(QResizeEvent*) {
  mapping_ = DesignMapping::Fit(size(), devicePixelRatioF());
  if (animation_->Running()) {
    animationArea_ = AnimationArea();
    // The resize repaints the board as the animation stands; its last frame
    // repaints the square round the move, marks and all.
    lastFrameArea_ = SquareArea();
  }
  keyboard_.Resized();
}

void BoardView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const double progress = animation_->Progress();
  if (paintObserver_) paintObserver_->Painted(progress);
  PaintArea(painter, event->region(), progress);
}

void BoardView::PaintAt(QPainter& painter, double progress, bool frameOnly) {
  PaintArea(painter, frameOnly ? AnimationArea() : QRegion(rect()), progress);
}

// Qt fills through a clip of one rectangle many times faster than through a
// region of several, so a region of a few rectangles is painted one
// rectangle at a time; what lies outside each is passed over. The marks lie
// over it all and are stroked once.
void BoardView::PaintArea(QPainter& painter, const QRegion& area, double progress) {
  constexpr int kMostPartsPaintedApart = 256;
  // Asked once a paint: the screen's ratio takes Qt a while to find.
  Pass pass{Map(), devicePixelRatioF(), DiscPixels(), QRectF(rect())};
  const auto paint = [&] {
    pass.clip = painter.clipBoundingRect().adjusted(-1, -1, 1, 1);
    PaintBoard(painter, progress, pass);
  };
  if (area.rectCount() > kMostPartsPaintedApart) {
    painter.setClipRegion(area);
    paint();
  } else {
    for (const QRect& part : area) {
      painter.setClipRect(part);
      paint();
    }
  }
  if (animation_->Running() && progress < 1.0) return;
  painter.setClipRegion(area);
  PaintMarks(painter);
}

// Back to front, each tier's frame and then its ring cells: a tier hides
// what lies under it, as the stack does.
void BoardView::PaintBoard(QPainter& painter, double progress, const Pass& pass) {
  // The base frame never moves and is always drawn whole over its place.
  FillAround(painter, QRectF(rect()), FramePlace(pass.map, state_, 1), kBoardBackground);
  const bool moving = animation_->Running() && progress < 1.0;
  const Move move = moving ? animation_->Played() : Move::Placement(0, 0, 0);
  std::optional<TierCell> fading;
  if (moving && move.Kind() == Action::Placement) fading = TierCell{move.Tier(), move.X(), move.Y()};

  const bool tiersMove = moving && move.Kind() != Action::Placement;
  if (!tiersMove) {
    // Frames under every disc, then each tier's discs in turn: a disc's soft
    // edge lies over the one beneath it, as the design's stacked pictures do.
    for (int tier = 1; tier <= kTierCount; ++tier) PaintTier(painter, pass, tier, Part::Frame, fading, progress, true);
    for (int tier = 1; tier <= kTierCount; ++tier) PaintTier(painter, pass, tier, Part::Discs, fading, progress);
  }
  const double scale = mapping_.Scale();
  for (int tier = 1; tiersMove && tier <= kTierCount; ++tier) {
    const bool carried = tier >= move.Tier();
    painter.save();
    if (carried && move.Kind() == Action::Shift) {
      const GameState& from = animation_->From();
      const double back = 1.0 - progress;
      painter.translate((from.TierX(tier) - state_.TierX(tier)) * kGridPitch * scale / kTwipsPerPixel * back,
                        (from.TierY(tier) - state_.TierY(tier)) * kGridPitch * scale / kTwipsPerPixel * back);
    } else if (carried && move.Kind() == Action::Rotation) {
      const int turned = move.Tier();
      const int side = TierSide(turned);
      const QPointF centre = (CellPlace(pass.map, state_, {turned, 1, 1}).center() +
                              CellPlace(pass.map, state_, {turned, side, side}).center()) / 2;
      // Qt turns clockwise on screen for a positive angle: a left turn starts
      // a quarter turn clockwise of where it ends.
      const double quarter = move.RotateDir() == RotateDirection::Left ? 90.0 : -90.0;
      painter.translate(centre);
      painter.rotate(quarter * (1.0 - progress));
      painter.translate(-centre);
      painter.setRenderHint(QPainter::Antialiasing);
    }
    // A moving tier hides what it passes over, so each tier is drawn whole
    // before the next.
    PaintTier(painter, pass, tier, Part::Both, fading, progress, tier + 1 < move.Tier());
    painter.restore();
  }
}

int BoardView::DiscPixels() const {
  return static_cast<int>(std::lround(Map().Length(kCellViewSize) * devicePixelRatioF()));
}

void BoardView::PaintTier(QPainter& painter, const Pass& pass, int tier, Part part, std::optional<TierCell> fading,
                          double opacity, bool nextOver) {
  const GameState& state = state_;
  const bool turning = painter.transform().isRotating();
  // What lies outside the area being repainted, wherever a move has carried
  // it, is passed over.
  const QRectF& clip = pass.clip;
  const auto shown = [&](const QRectF& place) { return clip.intersects(painter.transform().mapRect(place)); };
  const DesignMapping& map = pass.map;
  const QRectF frame = FramePlace(map, state, tier);
  // Every disc of a tier lies inside its frame, turned or not.
  if (!shown(frame)) return;
  if (part != Part::Discs) {
    const double border = map.Length(kFrameBorderTwips);
    const QRectF inside = frame.adjusted(border, border, -border, -border);
    if (painter.transform().isRotating()) {
      // Turning, the inside's smoothed edge blends with the border beneath it.
      painter.fillRect(frame, kFrameBorder);
      painter.fillRect(inside, TierColour(tier));
    } else {
      FillAround(painter, frame, inside, kFrameBorder);
      // The next tier's frame, painted next and upright too, hides this
      // tier's face under it: each pixel is filled once.
      const QRectF hidden = nextOver && tier < kTierCount ? FramePlace(map, state, tier + 1) & inside : QRectF();
      if (hidden.isEmpty()) {
        painter.fillRect(inside, TierColour(tier));
      } else {
        FillAround(painter, inside, hidden, TierColour(tier));
      }
    }
  }
  if (part == Part::Frame) return;
  const double ratio = pass.ratio;
  // Each disc is made once at the device size it is shown at and kept, so a
  // repaint only copies pixels.
  const int size = pass.discPixels;
  const bool asDesigned = map.AtDesignSize();
  const auto disc = [&](int code) -> const QPixmap& { return discs_.Get(code, size, ratio, asDesigned); };
  const auto symbol = [&](int code, const QRectF& place) {
    if (!symbols_) return;
    PaintPlayerSymbol(painter, place, code == symbols_->first ? 1 : code == symbols_->second ? 2 : 0);
  };
  const int side = TierSide(tier);
  for (int y = 1; y <= side; ++y) {
    for (int x = 1; x <= side; ++x) {
      const int code = state.Cells(tier, x, y);
      if (code == kInteriorCode) continue;
      const QRectF cell = CellPlace(map, state, {tier, x, y});
      const bool fades = fading == TierCell{tier, x, y};
      if (turning) {
        // A disc looks the same turned: it is copied upright to where the
        // turn has carried its centre.
        const QPointF centre = painter.transform().map(cell.center());
        if (!clip.intersects(QRectF(centre - QPointF(cell.width() / 2, cell.height() / 2), cell.size()))) continue;
        painter.save();
        painter.resetTransform();
        painter.drawPixmap(centre - QPointF(cell.width() / 2, cell.height() / 2), disc(code));
        symbol(code, QRectF(centre - QPointF(cell.width() / 2, cell.height() / 2), cell.size()));
        painter.restore();
      } else {
        if (!shown(cell)) continue;
        painter.drawPixmap(cell.topLeft(), disc(fades ? kEmptyCode : code));
        if (fades) painter.setOpacity(opacity);
        if (fades) painter.drawPixmap(cell.topLeft(), disc(code));
        symbol(code, cell);
        painter.setOpacity(1.0);
      }
    }
  }
}

void BoardView::PaintMarks(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (hint_) {
    const double width = Map().Length(kHintWidthTwips);
    painter.setPen(QPen(kHintColour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(marks::HintRing(CellRect(*hint_), width));
  }
  if (marksShown_) {
    if (marks_.lastMove) PaintLastMove(painter, *marks_.lastMove);
    PaintLines(painter);
  }
  if (keyboard_.Shown()) keyboard_.Paint(painter);
  painter.restore();
}

BaseCell BoardView::Cursor() const { return keyboard_.Cursor(); }

int BoardView::SelectedTier() const { return keyboard_.SelectedTier(); }

bool BoardView::FocusShown() const { return keyboard_.Shown(); }

void BoardView::PaintLastMove(QPainter& painter, Move move) {
  const double pen = mapping_.Scale() * 1.5;
  QPainterPath path;
  switch (move.Kind()) {
    case Action::Placement:
      path = marks::PlacementBrackets(CellRect({move.Tier(), move.X(), move.Y()}), pen);
      break;
    case Action::Shift: {
      std::vector<QRectF> diagonal;
      for (int k = 1; k <= TierSide(move.Tier()); ++k) diagonal.push_back(CellRect({move.Tier(), k, k}));
      path = marks::ShiftChevrons(FrameRect(move.Tier()), diagonal, Map().Length(kGridPitch),
                                  Map().Length(kFrameBorderTwips) / 2, move.ShiftDir());
      break;
    }
    case Action::Rotation:
      path = marks::TurnArrows(FrameRect(move.Tier()), Map().Length(kGridPitch), move.RotateDir());
      break;
    case Action::None:
      return;
  }
  marks::Stroke(painter, path, pen, kMarkLight, true);
}

// The winner's chains are solid; the other player's, when the same move made
// them, are dashed.
void BoardView::PaintLines(QPainter& painter) {
  for (const WinningLine& line : marks_.lines) {
    std::vector<QRectF> cells;
    for (const LineCell& cell : line.cells) cells.push_back(CellRect(VisibleCell(state_, {cell.x, cell.y})));
    const bool winner = line.player == marks_.winner;
    marks::Stroke(painter, marks::LineChain(cells), mapping_.Scale() * (winner ? 2.0 : 1.5),
                  winner ? kMarkLight : kOpponentLight, winner);
  }
}

// A click is a left press and release on the same cell, as on a button; the
// second press of a double click is none.
void BoardView::mousePressEvent(QMouseEvent* event) {
  keyboard_.Clicked();
  pressed_.reset();
  if (event->button() == Qt::LeftButton) pressed_ = CellAt(event->position());
}

void BoardView::mouseDoubleClickEvent(QMouseEvent*) { pressed_.reset(); }

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  const std::optional<TierCell> pressed = pressed_;
  pressed_.reset();
  if (!pressed || event->button() != Qt::LeftButton) return;
  if (CellAt(event->position()) == pressed) emit cellClicked(*pressed);
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  if (!keyboard_.KeyPressed(*event)) QWidget::keyPressEvent(event);
}

void BoardView::focusInEvent(QFocusEvent* event) {
  // QWidget's own handler repaints the whole board; only the marks change.
  keyboard_.FocusArrived(event->reason());
  // A screen reader lands on the cell under the cursor, not on the table.
  NotifyCursorFocus(this);
}

void BoardView::focusOutEvent(QFocusEvent*) { keyboard_.Update(); }

}  // namespace kolmaret
