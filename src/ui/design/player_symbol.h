// SPDX-License-Identifier: MIT
// The players' symbols on their discs, so colour is never the only sign of a piece's owner.
#pragma once

#include <QRectF>

class QPainter;

namespace kolmaret {

// The symbol of player 1 (a dot) or 2 (a cross) in the middle of a disc
// drawn in `disc`, so that colour is never the only sign of whose it is.
// Dark on a light edge, it spans at most two fifths of the disc and leaves
// the disc's colour plain round it. Player 0 draws nothing.
void PaintPlayerSymbol(QPainter& painter, const QRectF& disc, int player);

}  // namespace kolmaret
