// SPDX-License-Identifier: MIT
// Where the board's cells and frames stand on the window, in the design's twips.
#pragma once

#include "state/board.h"

namespace kolmaret {

// Where the board's pieces stand on the main window, in twips. Every tier is
// drawn on one grid of 1320 twips, whatever its origin.
inline constexpr int kGridPitch = 1320;
inline constexpr int kCellViewSize = 1215;
inline constexpr int kGridLeft = 240;
inline constexpr int kGridTop = 480;
inline constexpr int kFrameLeft = 150;  // the frame reaches 90 twips left of its first cell...
inline constexpr int kFrameTop = 420;   // ...and 60 twips above it

struct TwipsPoint {
  int left;
  int top;
  friend constexpr bool operator==(TwipsPoint, TwipsPoint) = default;
};

// The cell view rule: cell (x, y) of a tier whose origin is (originX, originY).
constexpr TwipsPoint CellViewTopLeft(int originX, int originY, int x, int y) {
  return {(originX + x - 1) * kGridPitch + kGridLeft, (originY + y - 1) * kGridPitch + kGridTop};
}

// The frame rule.
constexpr TwipsPoint FrameTopLeft(int originX, int originY) {
  return {originX * kGridPitch + kFrameLeft, originY * kGridPitch + kFrameTop};
}

constexpr int FrameSize(int tier) { return TierSide(tier) * kGridPitch + 40; }

}  // namespace kolmaret
