// SPDX-License-Identifier: MIT
// A move's animation: its length by kind, its progress, and the area each frame repaints.
#include "ui/board/board_animation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ui/board/board_places.h"

namespace kolmaret {

namespace {

// Durations in milliseconds; a placement, and a move of no kind, both take kPlaceMs.
constexpr int kShiftMs = 200;
constexpr int kTurnMs = 250;
constexpr int kPlaceMs = 120;

}  // namespace

int BoardAnimation::DurationMs(Action kind) {
  switch (kind) {
    case Action::Shift: return kShiftMs;
    case Action::Rotation: return kTurnMs;
    case Action::Placement:
    case Action::None: break;
  }
  return kPlaceMs;
}

// Clamped at 1: after 100 ms of a 200 ms shift the result is 0.5, and after 300 ms it is 1.0.
double BoardAnimation::ProgressAt(qint64 elapsedMs, int durationMs) {
  return std::min(1.0, static_cast<double>(elapsedMs) / durationMs);
}

QRect BoardAnimation::Area(const DesignMapping& mapping, Move move, const GameState& from, const GameState& to) {
  QRectF area;
  const double pitch = mapping.Length(kGridPitch);
  switch (move.Kind()) {
    case Action::Placement:
      // A placement repaints only the cell it lands on.
      area = CellPlace(mapping, to, {move.Tier(), move.X(), move.Y()});
      break;
    case Action::Shift:
      // A shift moves its tier and every tier above it. Each frame is taken where it ends, plus
      // that place moved back by the change of origin: a tier shifted one column right has
      // from.TierX - to.TierX = -1, so the copy sits one pitch left, where it was.
      for (int tier = move.Tier(); tier <= kTierCount; ++tier) {
        const QRectF frame = FramePlace(mapping, to, tier);
        const QPointF back((from.TierX(tier) - to.TierX(tier)) * pitch, (from.TierY(tier) - to.TierY(tier)) * pitch);
        area |= frame | frame.translated(back);
      }
      break;
    case Action::Rotation: {
      const QRectF frame = FramePlace(mapping, to, move.Tier());
      // Half the frame's diagonal plus half a pitch; the square of side 2 * reach centred on the
      // frame holds the whole turn.
      const double reach = std::hypot(frame.width(), frame.height()) / 2 + pitch / 2;
      area = QRectF(frame.center() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
      break;
    }
    case Action::None:
      return {};
  }
  // Rounded outward and grown by 2 pixels on each side for the smoothed edges.
  return area.toAlignedRect().adjusted(-2, -2, 2, 2);
}

QRegion BoardAnimation::Swept(const DesignMapping& mapping, Move move, const GameState& from, const GameState& to) {
  const QRect area = Area(mapping, move, from, to);
  // Anything but a turn, or an empty area, keeps the plain rectangle.
  if (move.Kind() != Action::Rotation || area.isNull()) return area;
  // A turn is drawn about the centre of the tier's cells; the frame's
  // corners lie farthest from it, and every disc lies inside their circle.
  const int tier = move.Tier();
  const int side = TierSide(tier);
  // The midpoint between the centres of cells (1, 1) and (side, side).
  const QPointF centre =
      (CellPlace(mapping, to, {tier, 1, 1}).center() + CellPlace(mapping, to, {tier, side, side}).center()) / 2;
  const QRectF frame = FramePlace(mapping, to, tier);
  double radius = 0;
  for (const QPointF corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
    radius = std::max(radius, std::hypot(corner.x() - centre.x(), corner.y() - centre.y()));
  }
  radius += 2;  // the smoothed edge, as Area's margin
  // The disc is approximated by 24 rectangles. Each one is as wide as the circle's chord at the
  // point of the band nearest the centre, so the bands cover the disc and never cut into it; the
  // band that holds centre.y gets nearest = 0 and half = radius.
  constexpr int kBands = 24;
  const double band = 2 * radius / kBands;
  QRegion disc;
  for (int k = 0; k < kBands; ++k) {
    const double top = centre.y() - radius + k * band;
    // Each band as wide as the circle is where the band comes nearest the centre.
    const double nearest = std::clamp(centre.y(), top, top + band) - centre.y();
    const double half = std::sqrt(std::max(0.0, radius * radius - nearest * nearest));
    disc += QRectF(centre.x() - half, top, 2 * half, band).toAlignedRect();
  }
  // Intersecting with Area keeps the region inside the rectangle a frame may change.
  return disc & area;
}

BoardAnimation::BoardAnimation(QObject* parent) : QObject(parent), frameTimer_(new QTimer(this)) {
  frameTimer_->setInterval(kFrameMs);
  // Every kFrameMs the tick either finishes the run, once progress reaches 1, or asks for another
  // frame.
  connect(frameTimer_, &QTimer::timeout, this, [this] {
    if (Progress() >= 1.0) {
      Finish();
    } else {
      emit frameDue();
    }
  });
}

BoardAnimation::~BoardAnimation() {
  // An animation still running at destruction leaves its application-wide filter behind unless it
  // is removed here.
  if (running_) QCoreApplication::instance()->removeEventFilter(this);
}

void BoardAnimation::Start(Move move, const GameState& from) {
  // A running animation ends, emitting finished, before the new one takes its place.
  Finish();
  running_.emplace(Run{move, from, DurationMs(move.Kind()), {}});
  running_->clock.start();
  // Any click or key completes the animation before it is handled.
  QCoreApplication::instance()->installEventFilter(this);
  frameTimer_->start();
}

void BoardAnimation::Finish() {
  // A no-op when nothing runs, so finished is emitted once per run.
  if (!running_) return;
  // Reset before emitting, so handlers of finished already see Running() as false.
  running_.reset();
  frameTimer_->stop();
  QCoreApplication::instance()->removeEventFilter(this);
  emit finished();
}

double BoardAnimation::Progress() const {
  if (!running_) return 1.0;
  return ProgressAt(running_->clock.elapsed(), running_->durationMs);
}

bool BoardAnimation::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
      Finish();
      break;
    default:
      break;
  }
  // The event is never consumed: after the animation has finished, it is still delivered as usual.
  return QObject::eventFilter(watched, event);
}

}  // namespace kolmaret
