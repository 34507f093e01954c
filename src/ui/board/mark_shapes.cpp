// SPDX-License-Identifier: MIT
// The outlines of the board's marks, built round cells and frames.
#include "ui/board/mark_shapes.h"

#include <QPainter>
#include <QPen>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace kolmaret::marks {

namespace {

constexpr QColor kMarkDark{0, 0, 0};

}  // namespace

QPainterPath PlacementBrackets(const QRectF& cell, double pen) {
  QPainterPath path;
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
  return path;
}

QPainterPath ShiftChevrons(const QRectF& frame, const std::vector<QRectF>& diagonal, double pitch, double border,
                           ShiftDirection direction) {
  QPainterPath path;
  const double half = pitch * 0.08;
  QPointF forward;
  switch (direction) {
    case ShiftDirection::Up: forward = {0, -1}; break;
    case ShiftDirection::Down: forward = {0, 1}; break;
    case ShiftDirection::Left: forward = {-1, 0}; break;
    case ShiftDirection::Right: forward = {1, 0}; break;
  }
  const QPointF across(forward.y(), forward.x());
  for (std::size_t k = 1; k < diagonal.size(); ++k) {
    // Where cells k and k + 1 of the leading edge meet, on the frame's border.
    const QRectF& a = diagonal[k - 1];
    const QRectF& b = diagonal[k];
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
  return path;
}

QPainterPath TurnArrows(const QRectF& frame, double pitch, RotateDirection direction) {
  QPainterPath path;
  const double radius = pitch * 0.14;
  const bool clockwise = direction == RotateDirection::Right;
  // Screen angles of each corner's quarter inside the frame, counted as Qt
  // counts them: anticlockwise from three o'clock.
  struct Corner {
    QPointF at;
    double start;
  };
  const std::array<Corner, 4> corners{
      {{frame.topLeft(), 270}, {frame.topRight(), 180}, {frame.bottomRight(), 90}, {frame.bottomLeft(), 0}}};
  for (const Corner& corner : corners) {
    const QRectF circle(corner.at - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    // Round the tier's centre clockwise is, near each corner, from one edge
    // to the next the way Qt's angles grow.
    const double from = clockwise ? corner.start : corner.start + 90;
    const double sweep = clockwise ? 90 : -90;
    path.arcMoveTo(circle, from);
    path.arcTo(circle, from, sweep);
    const double end = (from + sweep) * std::numbers::pi / 180;
    const QPointF tip = corner.at + QPointF(std::cos(end), -std::sin(end)) * radius;
    const double sign = sweep > 0 ? 1 : -1;
    // The tangent at the tip, the way the arc runs.
    const QPointF tangent(-std::sin(end) * sign, -std::cos(end) * sign);
    const QPointF normal(tangent.y(), -tangent.x());
    const double head = radius * 0.5;
    path.moveTo(tip - tangent * head + normal * head * 0.6);
    path.lineTo(tip);
    path.lineTo(tip - tangent * head - normal * head * 0.6);
  }
  return path;
}

QPainterPath LineChain(const std::vector<QRectF>& cells) {
  QPainterPath path;
  std::optional<QPointF> previous;
  for (const QRectF& rect : cells) {
    const double radius = rect.width() * 0.46;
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
  return path;
}

QRectF HintRing(const QRectF& cell, double width) {
  const double inset = width / 2;
  return cell.adjusted(inset, inset, -inset, -inset);
}

int Reach(double pitch) { return static_cast<int>(std::ceil(pitch * 0.2)) + 2; }

void Stroke(QPainter& painter, const QPainterPath& path, double width, QColor light, bool solid) {
  const Qt::PenStyle style = solid ? Qt::SolidLine : Qt::DashLine;
  QPen dark(kMarkDark, width * 2, style, Qt::RoundCap, Qt::RoundJoin);
  QPen bright(light, width, style, Qt::RoundCap, Qt::RoundJoin);
  if (!solid) {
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

}  // namespace kolmaret::marks
