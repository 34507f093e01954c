// SPDX-License-Identifier: MIT
// A cell's or a tier frame's place on the widget, through the board's one mapping.
#pragma once

#include <QRectF>

#include "rules/visibility.h"
#include "state/game_state.h"
#include "ui/board/board_geometry.h"
#include "ui/design/design_mapping.h"

namespace kolmaret {

// Where a tier's cell and frame are drawn for a state, through the mapping,
// whether or not they are in sight.
inline QRectF CellPlace(const DesignMapping& mapping, const GameState& state, TierCell cell) {
  const TwipsPoint topLeft = CellViewTopLeft(state.TierX(cell.tier), state.TierY(cell.tier), cell.x, cell.y);
  return mapping.Place(topLeft.left, topLeft.top, kCellViewSize, kCellViewSize);
}

inline QRectF FramePlace(const DesignMapping& mapping, const GameState& state, int tier) {
  const TwipsPoint topLeft = FrameTopLeft(state.TierX(tier), state.TierY(tier));
  return mapping.Place(topLeft.left, topLeft.top, FrameSize(tier), FrameSize(tier));
}

}  // namespace kolmaret
