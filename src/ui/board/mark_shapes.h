// SPDX-License-Identifier: MIT
// The marks' shapes: what was placed, shifted or turned, and the winning lines.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <vector>

#include "state/board.h"

class QPainter;

namespace kolmaret::marks {

// The shapes of the marks the board draws over its pieces, in widget
// coordinates. None covers a disc's inner two thirds; none fills anything:
// each is a line to stroke with Stroke.

// A placement: brackets in the cell's four corners, outside its disc.
QPainterPath PlacementBrackets(const QRectF& cell, double pen);

// A shift: chevrons on the tier's leading edge, at the corners between its
// cells. `diagonal` holds the tier's cells (1, 1), (2, 2) ... in turn;
// `pitch` is the grid's pitch and `border` the frame's border width.
QPainterPath ShiftChevrons(const QRectF& frame, const std::vector<QRectF>& diagonal, double pitch, double border,
                           ShiftDirection direction);

// A turn: a curved arrow round each corner of the tier's frame, the way the
// tier turned.
QPainterPath TurnArrows(const QRectF& frame, double pitch, RotateDirection direction);

// A line of five or more: a ring on the rim of each of its discs, in turn,
// and a link across each gap between them.
QPainterPath LineChain(const std::vector<QRectF>& cells);

// The hint's ring round a cell's disc, `width` wide, inside the cell: the
// ellipse its pen follows.
QRectF HintRing(const QRectF& cell, double width);

// How far outside the cell or frame it marks a mark may reach, for a grid
// of `pitch`.
int Reach(double pitch);

// A mark drawn dark under light, `width` wide, so it shows on the lightest
// and the darkest frame alike; dashed unless `solid`.
void Stroke(QPainter& painter, const QPainterPath& path, double width, QColor light, bool solid);

}  // namespace kolmaret::marks
