// SPDX-License-Identifier: MIT
// Twips, the design's unit, and their rounding to pixels.
#pragma once

#include <QRect>

namespace kolmaret {

// The design's unit: every place and size of the windows is given in twips.
inline constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest pixel.
constexpr int Px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// A rectangle given in twips, as a widget geometry in pixels. Both corners are
// rounded, so adjacent controls still meet.
constexpr QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(QPoint(Px(left), Px(top)), QPoint(Px(left + width) - 1, Px(top + height) - 1));
}

}  // namespace kolmaret
