// SPDX-License-Identifier: MIT
#include "ui/board/board_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/widgets/disc_painting.h"
#include "ui/board/board_geometry.h"

namespace kolmaret {

namespace {

constexpr int kDesignWidth = 15240;  // twips
constexpr int kDesignHeight = 10710;
constexpr int kTwipsPerPixel = 15;
constexpr QColor kFrameBorder{64, 0, 0};
constexpr int kFrameBorderTwips = 75;  // 5 pixels at the design size
constexpr std::array<QColor, kTierCount> kTierColours{
    QColor{128, 64, 0}, QColor{192, 64, 0}, QColor{255, 128, 0}, QColor{255, 192, 128}, QColor{255, 224, 192}};

// The hint's ring: white, 4 pixels wide at the design size, inside the cell.
constexpr QColor kHintColour{255, 255, 255};
constexpr double kHintWidthTwips = 60;

// Marks are drawn twice, a dark stroke under a light one, so they show on
// the lightest and the darkest frame alike. None covers a disc's inner two
// thirds; none fills anything.
constexpr QColor kMarkLight{255, 255, 255};
constexpr QColor kMarkDark{0, 0, 0};
constexpr QColor kOpponentLight{255, 255, 0};

constexpr int kShiftMs = 200;
constexpr int kTurnMs = 250;
constexpr int kPlaceMs = 120;
constexpr int kFrameMs = 15;

// A line drawn dark under light, `width` twips wide.
void Stroke(QPainter& painter, const QPainterPath& path, double width, QColor light, Qt::PenStyle style) {
  QPen dark(kMarkDark, width * 2, style, Qt::RoundCap, Qt::RoundJoin);
  QPen bright(light, width, style, Qt::RoundCap, Qt::RoundJoin);
  if (style != Qt::SolidLine) {
    // Dashes in units of the wider pen, so both strokes break at the same places.
    dark.setDashPattern({2.0, 1.5});
    bright.setDashPattern({4.0, 3.0});
    bright.setCapStyle(Qt::FlatCap);
    dark.setCapStyle(Qt::FlatCap);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(dark);
  painter.drawPath(path);
  painter.setPen(bright);
  painter.drawPath(path);
}

QPointF Centre(const QRectF& rect) { return rect.center(); }

}  // namespace

QColor TierColour(int tier) { return kTierColours[static_cast<std::size_t>(tier - 1)]; }

BoardView::BoardView(QWidget* parent) : QWidget(parent), frameTimer_(new QTimer(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The panel's transparent controls show the background, as the board does.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBoardBackground);
  setPalette(palette);
  setMinimumSize(SmallestSize());
  frameTimer_->setInterval(kFrameMs);
  connect(frameTimer_, &QTimer::timeout, this, [this] {
    if (Progress() >= 1.0) {
      FinishAnimation();
    } else {
      update(AnimationArea());
    }
  });
}

BoardView::~BoardView() {
  if (animation_) qApp->removeEventFilter(this);
}

QSize BoardView::DesignSize() { return {kDesignWidth / kTwipsPerPixel, kDesignHeight / kTwipsPerPixel}; }

QSize BoardView::SmallestSize() { return DesignSize() * 3 / 4; }

double BoardView::DeviceRatio() const { return devicePixelRatioF(); }

// The one mapping: a design twip lands at scale_ / 15 logical pixels from
// the origin, rounded to a whole device pixel. At the design size and a ratio
// of 1 that is the design's own rounding to the nearest pixel.
double BoardView::SnapX(double twips) const {
  const double ratio = DeviceRatio();
  return std::round((origin_.x() + twips * scale_ / kTwipsPerPixel) * ratio) / ratio;
}

double BoardView::SnapY(double twips) const {
  const double ratio = DeviceRatio();
  return std::round((origin_.y() + twips * scale_ / kTwipsPerPixel) * ratio) / ratio;
}

double BoardView::Length(double twips) const {
  const double ratio = DeviceRatio();
  return std::round(twips * scale_ / kTwipsPerPixel * ratio) / ratio;
}

// Cells and frames: the corner and the size each rounded, so every cell of
// the grid has the same size.
QRectF BoardView::Place(int left, int top, int width, int height) const {
  return {SnapX(left), SnapY(top), Length(width), Length(height)};
}

// Panel controls are widgets: whole logical pixels, both corners rounded so
// adjacent controls still meet.
QRect BoardView::PanelRect(QRect twips) const {
  const auto x = [&](int t) { return static_cast<int>(std::lround(origin_.x() + t * scale_ / kTwipsPerPixel)); };
  const auto y = [&](int t) { return static_cast<int>(std::lround(origin_.y() + t * scale_ / kTwipsPerPixel)); };
  return QRect(QPoint(x(twips.left()), y(twips.top())),
               QPoint(x(twips.left() + twips.width()) - 1, y(twips.top() + twips.height()) - 1));
}

QRectF BoardView::CellRect(TierCell cell) const {
  const TwipsPoint topLeft = CellViewTopLeft(state_.TierX(cell.tier), state_.TierY(cell.tier), cell.x, cell.y);
  return Place(topLeft.left, topLeft.top, kCellViewSize, kCellViewSize);
}

QRectF BoardView::FrameRect(int tier) const {
  const TwipsPoint topLeft = FrameTopLeft(state_.TierX(tier), state_.TierY(tier));
  return Place(topLeft.left, topLeft.top, FrameSize(tier), FrameSize(tier));
}

std::optional<TierCell> BoardView::CellAt(QPointF point) const {
  const double twipsX = (point.x() - origin_.x()) * kTwipsPerPixel / scale_;
  const double twipsY = (point.y() - origin_.y()) * kTwipsPerPixel / scale_;
  // Base column c starts c pitches from the grid's edge (CellViewTopLeft).
  const int column = static_cast<int>(std::floor((twipsX - kGridLeft) / kGridPitch));
  const int row = static_cast<int>(std::floor((twipsY - kGridTop) / kGridPitch));
  if (column < 1 || column > kBaseSide || row < 1 || row > kBaseSide) return std::nullopt;
  const TierCell cell = VisibleCell(state_, {column, row});
  if (!CellRect(cell).contains(point)) return std::nullopt;  // the gap between two cells
  return cell;
}

int BoardView::CodeShown(TierCell cell) const { return state_.Cells(cell.tier, cell.x, cell.y); }

void BoardView::Show(const GameState& state, BoardMarks marks, std::optional<Move> played) {
  FinishAnimation();
  const GameState from = state_;
  // Unless a tier moved, only the cells that changed and the marks are
  // repainted, so a placement costs a cell, not the board.
  QRegion changed = MarksArea(marks_);
  state_ = state;
  marks_ = std::move(marks);
  changed += MarksArea(marks_);
  bool moved = false;
  for (int tier = 1; tier <= kTierCount; ++tier) {
    moved = moved || from.TierX(tier) != state.TierX(tier) || from.TierY(tier) != state.TierY(tier);
    for (int y = 1; y <= TierSide(tier) && !moved; ++y) {
      for (int x = 1; x <= TierSide(tier); ++x) {
        if (from.Cells(tier, x, y) != state.Cells(tier, x, y)) changed += CellRect({tier, x, y}).toAlignedRect();
      }
    }
  }
  if (played && animated_ && isVisible()) {
    const int duration = played->Kind() == Action::Shift      ? kShiftMs
                         : played->Kind() == Action::Rotation ? kTurnMs
                                                              : kPlaceMs;
    animation_.emplace(Animation{*played, from, duration, {}});
    animation_->clock.start();
    // Any click or key completes the animation before it is handled.
    qApp->installEventFilter(this);
    frameTimer_->start();
  }
  if (moved) {
    update();
  } else {
    update(changed);
  }
}

void BoardView::FinishAnimation() {
  if (!animation_) return;
  const QRegion area = QRegion(AnimationArea()) + MarksArea(marks_);
  animation_.reset();
  frameTimer_->stop();
  qApp->removeEventFilter(this);
  update(area);
}

// Where marks of `marks` are drawn on the board as it stands.
QRegion BoardView::MarksArea(const BoardMarks& marks) const {
  const int margin = static_cast<int>(std::ceil(Length(kGridPitch) * 0.2)) + 2;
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

bool BoardView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
      FinishAnimation();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// What a frame of the running animation can change: the moving tiers where
// they were and where they go, or the whole square a turning tier sweeps.
QRect BoardView::AnimationArea() const {
  if (!animation_) return rect();
  const Move move = animation_->move;
  QRectF area;
  switch (move.Kind()) {
    case Action::Placement:
      area = CellRect({move.Tier(), move.X(), move.Y()});
      break;
    case Action::Shift:
      for (int tier = move.Tier(); tier <= kTierCount; ++tier) {
        const QPointF back((animation_->from.TierX(tier) - state_.TierX(tier)) * Length(kGridPitch),
                           (animation_->from.TierY(tier) - state_.TierY(tier)) * Length(kGridPitch));
        area |= FrameRect(tier) | FrameRect(tier).translated(back);
      }
      break;
    case Action::Rotation: {
      const QRectF frame = FrameRect(move.Tier());
      const double reach = std::hypot(frame.width(), frame.height()) / 2 + Length(kGridPitch) / 2;
      area = QRectF(frame.center() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
      break;
    }
    case Action::None:
      return rect();
  }
  return area.toAlignedRect().adjusted(-2, -2, 2, 2) & rect();
}

double BoardView::Progress() const {
  if (!animation_) return 1.0;
  return std::min(1.0, static_cast<double>(animation_->clock.elapsed()) / animation_->durationMs);
}

void BoardView::SetHint(std::optional<TierCell> cell) {
  if (cell == hint_) return;
  if (hint_) update(CellRect(*hint_).toAlignedRect());
  hint_ = cell;
  if (hint_) update(CellRect(*hint_).toAlignedRect());
}

void BoardView::SetAnimated(bool animated) {
  animated_ = animated;
  if (!animated) FinishAnimation();
}

void BoardView::SetMarksShown(bool shown) {
  if (shown == marksShown_) return;
  marksShown_ = shown;
  update(MarksArea(marks_));
}

void BoardView::AddPanelControl(QWidget* control, QRect twips) {
  panel_.push_back({control, twips, control->font()});
  control->setGeometry(PanelRect(twips));
}

void BoardView::resizeEvent(QResizeEvent*) {
  const QSize design = DesignSize();
  scale_ = std::min(static_cast<double>(width()) / design.width(), static_cast<double>(height()) / design.height());
  // Whole logical pixels, so the panel's widgets and the board share one origin.
  origin_ = QPoint(static_cast<int>((width() - design.width() * scale_) / 2),
                   static_cast<int>((height() - design.height() * scale_) / 2));
  discs_.clear();
  Relayout();
}

void BoardView::Relayout() {
  for (PanelControl& item : panel_) {
    item.control->setGeometry(PanelRect(item.twips));
    QFont font = item.font;
    if (scale_ != 1.0) {
      if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale_))));
      } else {
        font.setPointSizeF(font.pointSizeF() * scale_);
      }
    }
    item.control->setFont(font);
  }
}

void BoardView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  const double progress = Progress();
  ++paints_;
  if (progress < 1.0) ++inBetweenFrames_;
  PaintBoard(painter, progress);
}

void BoardView::PaintAt(QPainter& painter, double progress, bool frameOnly) {
  if (frameOnly) painter.setClipRect(AnimationArea());
  PaintBoard(painter, progress);
}

// Back to front, each tier's frame and then its ring cells: a tier hides
// what lies under it, as the stack does.
void BoardView::PaintBoard(QPainter& painter, double progress) {
  painter.fillRect(rect(), kBoardBackground);
  const std::optional<Animation>& animation = animation_;
  const bool moving = animation && progress < 1.0;
  const Move move = moving ? animation->move : Move::Placement(0, 0, 0);
  std::optional<TierCell> fading;
  if (moving && move.Kind() == Action::Placement) fading = TierCell{move.Tier(), move.X(), move.Y()};

  const bool tiersMove = moving && move.Kind() != Action::Placement;
  if (!tiersMove) {
    // Frames under every disc, then each tier's discs in turn: a disc's soft
    // edge lies over the one beneath it, as the design's stacked pictures do.
    for (int tier = 1; tier <= kTierCount; ++tier) PaintTier(painter, tier, Part::Frame, fading, progress);
    for (int tier = 1; tier <= kTierCount; ++tier) PaintTier(painter, tier, Part::Discs, fading, progress);
  }
  for (int tier = 1; tiersMove && tier <= kTierCount; ++tier) {
    const bool carried = tier >= move.Tier();
    painter.save();
    if (carried && move.Kind() == Action::Shift) {
      const double back = 1.0 - progress;
      painter.translate((animation->from.TierX(tier) - state_.TierX(tier)) * kGridPitch * scale_ / kTwipsPerPixel * back,
                        (animation->from.TierY(tier) - state_.TierY(tier)) * kGridPitch * scale_ / kTwipsPerPixel * back);
    } else if (carried && move.Kind() == Action::Rotation) {
      const int turned = move.Tier();
      const int side = TierSide(turned);
      const QPointF centre = (Centre(CellRect({turned, 1, 1})) + Centre(CellRect({turned, side, side}))) / 2;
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
    PaintTier(painter, tier, Part::Both, fading, progress);
    painter.restore();
  }
  if (!moving) PaintMarks(painter);
}

void BoardView::PaintTier(QPainter& painter, int tier, Part part, std::optional<TierCell> fading, double opacity) {
  const GameState& state = state_;
  // Upright, what lies outside the area being repainted is skipped.
  const bool upright = !painter.transform().isRotating() && !painter.transform().isTranslating();
  const QRectF clip = upright && painter.hasClipping() ? painter.clipBoundingRect() : QRectF(rect());
  if (part != Part::Discs && (!upright || clip.intersects(FrameRect(tier)))) {
    const QRectF frame = FrameRect(tier);
    const double border = Length(kFrameBorderTwips);
    painter.fillRect(frame, kFrameBorder);
    painter.fillRect(frame.adjusted(border, border, -border, -border), TierColour(tier));
  }
  if (part == Part::Frame) return;
  const bool turning = painter.transform().isRotating();
  const double ratio = DeviceRatio();
  const int side = TierSide(tier);
  for (int y = 1; y <= side; ++y) {
    for (int x = 1; x <= side; ++x) {
      const int code = state.Cells(tier, x, y);
      if (code == kInteriorCode) continue;
      const QRectF cell = CellRect({tier, x, y});
      if (upright && !clip.intersects(cell)) continue;
      const bool fades = fading == TierCell{tier, x, y};
      if (turning) {
        // A disc looks the same turned: it is copied upright to where the
        // turn has carried its centre.
        const QPointF centre = painter.transform().map(cell.center());
        const int size = static_cast<int>(std::lround(cell.width() * ratio));
        painter.save();
        painter.resetTransform();
        painter.drawPixmap(centre - QPointF(cell.width() / 2, cell.height() / 2), Disc(code, size));
        painter.restore();
      } else {
        const int size = static_cast<int>(std::lround(cell.width() * ratio));
        painter.drawPixmap(cell.topLeft(), Disc(fades ? kEmptyCode : code, size));
        if (fades) {
          painter.setOpacity(opacity);
          painter.drawPixmap(cell.topLeft(), Disc(code, size));
          painter.setOpacity(1.0);
        }
      }
    }
  }
}

// Each disc is made once at the device size it is shown at and kept, so a
// repaint only copies pixels.
const QPixmap& BoardView::Disc(int code, int devicePixels) {
  auto [it, added] = discs_.try_emplace({code, devicePixels});
  if (added) {
    const bool designSize = DeviceRatio() == 1.0 && scale_ == 1.0;
    it->second = QPixmap::fromImage(discs::Picture(discs::Body(code), devicePixels, designSize));
    it->second.setDevicePixelRatio(DeviceRatio());
  }
  return it->second;
}

void BoardView::PaintMarks(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (hint_) {
    const double width = Length(kHintWidthTwips);
    painter.setPen(QPen(kHintColour, width));
    painter.setBrush(Qt::NoBrush);
    const double inset = width / 2;
    painter.drawEllipse(CellRect(*hint_).adjusted(inset, inset, -inset, -inset));
  }
  if (marksShown_) {
    if (marks_.lastMove) PaintLastMove(painter, *marks_.lastMove);
    PaintLines(painter);
  }
  painter.restore();
}

// A placement: brackets in the cell's four corners, outside its disc. A
// shift: chevrons on the tier's leading edge, at the corners between its
// cells. A turn: a curved arrow round each corner of the tier's frame.
void BoardView::PaintLastMove(QPainter& painter, Move move) {
  const double pen = scale_ * 1.5;
  QPainterPath path;
  switch (move.Kind()) {
    case Action::Placement: {
      const QRectF cell = CellRect({move.Tier(), move.X(), move.Y()});
      const double arm = cell.width() * 0.18;
      const double in = pen;
      const QRectF r = cell.adjusted(in, in, -in, -in);
      for (const QPointF& corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        const double sx = corner.x() < r.center().x() ? 1 : -1;
        const double sy = corner.y() < r.center().y() ? 1 : -1;
        path.moveTo(corner + QPointF(sx * arm, 0));
        path.lineTo(corner);
        path.lineTo(corner + QPointF(0, sy * arm));
      }
      break;
    }
    case Action::Shift: {
      const int tier = move.Tier();
      const int side = TierSide(tier);
      const QRectF frame = FrameRect(tier);
      const double half = Length(kGridPitch) * 0.08;
      const double border = Length(kFrameBorderTwips) / 2;
      QPointF forward;
      switch (move.ShiftDir()) {
        case ShiftDirection::Up: forward = {0, -1}; break;
        case ShiftDirection::Down: forward = {0, 1}; break;
        case ShiftDirection::Left: forward = {-1, 0}; break;
        case ShiftDirection::Right: forward = {1, 0}; break;
      }
      const QPointF across(forward.y(), forward.x());
      for (int k = 1; k < side; ++k) {
        // Where cells k and k + 1 of the leading edge meet, on the frame's border.
        const QRectF a = CellRect({tier, k, k});
        const QRectF b = CellRect({tier, k + 1, k + 1});
        const QPointF meet((a.right() + b.left()) / 2, (a.bottom() + b.top()) / 2);
        QPointF at;
        if (forward.x() < 0) at = {frame.left() + border, meet.y()};
        if (forward.x() > 0) at = {frame.right() - border, meet.y()};
        if (forward.y() < 0) at = {meet.x(), frame.top() + border};
        if (forward.y() > 0) at = {meet.x(), frame.bottom() - border};
        path.moveTo(at - forward * half + across * half);
        path.lineTo(at + forward * half * 0.2);
        path.lineTo(at - forward * half - across * half);
      }
      break;
    }
    case Action::Rotation: {
      const QRectF frame = FrameRect(move.Tier());
      const double radius = Length(kGridPitch) * 0.14;
      const bool clockwise = move.RotateDir() == RotateDirection::Right;
      // Screen angles of each corner's quarter inside the frame, counted as
      // Qt counts them: anticlockwise from three o'clock.
      struct Corner {
        QPointF at;
        double start;
      };
      const std::array<Corner, 4> corners{{{frame.topLeft(), 270}, {frame.topRight(), 180},
                                           {frame.bottomRight(), 90}, {frame.bottomLeft(), 0}}};
      for (const Corner& corner : corners) {
        const QRectF circle(corner.at - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        // Round the tier's centre clockwise is, near each corner, from one
        // edge to the next the way Qt's angles grow.
        const double from = clockwise ? corner.start : corner.start + 90;
        const double sweep = clockwise ? 90 : -90;
        path.arcMoveTo(circle, from);
        path.arcTo(circle, from, sweep);
        const double end = (from + sweep) * std::numbers::pi / 180;
        const QPointF tip = corner.at + QPointF(std::cos(end), -std::sin(end)) * radius;
        const double direction = sweep > 0 ? 1 : -1;
        // The tangent at the tip, the way the arc runs.
        const QPointF tangent(-std::sin(end) * direction, -std::cos(end) * direction);
        const QPointF normal(tangent.y(), -tangent.x());
        const double head = radius * 0.5;
        path.moveTo(tip - tangent * head + normal * head * 0.6);
        path.lineTo(tip);
        path.lineTo(tip - tangent * head - normal * head * 0.6);
      }
      break;
    }
    case Action::None:
      return;
  }
  Stroke(painter, path, pen, kMarkLight, Qt::SolidLine);
}

// Each line as one chain: a ring on the rim of each of its discs and a link
// across each gap between them. The winner's chains are solid; the other
// player's, when the same move made them, are dashed.
void BoardView::PaintLines(QPainter& painter) {
  for (const WinningLine& line : marks_.lines) {
    QPainterPath path;
    double radius = 0;
    std::optional<QPointF> previous;
    for (const LineCell& cell : line.cells) {
      const QRectF rect = CellRect(VisibleCell(state_, {cell.x, cell.y}));
      radius = rect.width() * 0.46;
      const QPointF centre = rect.center();
      path.addEllipse(centre, radius, radius);
      if (previous) {
        const QPointF step = centre - *previous;
        const QPointF unit = step / std::hypot(step.x(), step.y());
        path.moveTo(*previous + unit * radius);
        path.lineTo(centre - unit * radius);
      }
      previous = centre;
    }
    const bool winner = line.player == marks_.winner;
    Stroke(painter, path, scale_ * (winner ? 2.0 : 1.5), winner ? kMarkLight : kOpponentLight,
           winner ? Qt::SolidLine : Qt::DashLine);
  }
}

// A click is a left press and release on the same cell, as on a button; the
// second press of a double click is none.
void BoardView::mousePressEvent(QMouseEvent* event) {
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

}  // namespace kolmaret
