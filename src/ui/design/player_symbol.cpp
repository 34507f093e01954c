// SPDX-License-Identifier: MIT
// The dot and the cross painted on a disc, dark on a light edge.
#include "ui/design/player_symbol.h"

#include <QPainter>
#include <QPainterPath>

namespace kolmaret {

namespace {

constexpr QColor kSymbolDark{32, 32, 32};
constexpr QColor kSymbolLight{255, 255, 255};
// Parts of the disc's width: the whole symbol, its light edge, the cross's stroke.
constexpr double kSymbolSpan = 0.36;
constexpr double kEdge = 0.03;
constexpr double kCrossStroke = 0.07;

}  // namespace

void PaintPlayerSymbol(QPainter& painter, const QRectF& disc, int player) {
  if (player != 1 && player != 2) return;
  const double size = disc.width();
  const QPointF centre = disc.center();
  const double edge = size * kEdge;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (player == 1) {
    const double radius = (size * kSymbolSpan - edge) / 2;
    painter.setPen(QPen(kSymbolLight, edge));
    painter.setBrush(kSymbolDark);
    painter.drawEllipse(centre, radius, radius);
  } else {
    // Round caps reach half the light stroke past each arm's end.
    const double wide = size * (kCrossStroke + 2 * kEdge);
    const double arm = (size * kSymbolSpan - wide) / 2;
    QPainterPath cross;
    cross.moveTo(centre + QPointF(-arm, -arm));
    cross.lineTo(centre + QPointF(arm, arm));
    cross.moveTo(centre + QPointF(-arm, arm));
    cross.lineTo(centre + QPointF(arm, -arm));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kSymbolLight, wide, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(cross);
    painter.setPen(QPen(kSymbolDark, size * kCrossStroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(cross);
  }
  painter.restore();
}

}  // namespace kolmaret
