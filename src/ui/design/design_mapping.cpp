// SPDX-License-Identifier: MIT
// The design fitted into a widget: one scale, centred, at the screen's pixel ratio.
#include "ui/design/design_mapping.h"

#include <algorithm>
#include <cmath>

#include "ui/design/twips.h"

namespace kolmaret {

// Integer division is exact here: 15240 / 15 = 1016 and 10710 / 15 = 714, the design's size in
// pixels.
QSize DesignMapping::DesignSize() { return {kDesignWidth / kTwipsPerPixel, kDesignHeight / kTwipsPerPixel}; }

DesignMapping DesignMapping::Fit(QSize size, double deviceRatio) {
  const QSize design = DesignSize();
  DesignMapping mapping;
  // The smaller of the two ratios is used so the whole design fits and the other axis is centred
  // with bars. For a 2032×1000 widget, min(2.0, 1000/714 ≈ 1.4006) gives 1.4006. The design then
  // spans about 1423 pixels wide, so the origin is (304, 0), with 304.5 truncated.
  mapping.scale_ = std::min(static_cast<double>(size.width()) / design.width(),
                            static_cast<double>(size.height()) / design.height());
  // Whole logical pixels, so widgets placed through it and the painting share one origin.
  mapping.origin_ = QPoint(static_cast<int>((size.width() - design.width() * mapping.scale_) / 2),
                           static_cast<int>((size.height() - design.height() * mapping.scale_) / 2));
  // The ratio changes only the rounding in X, Y and Length, never the scale or the origin, so
  // widgets placed through WidgetRect do not depend on it.
  mapping.ratio_ = deviceRatio;
  return mapping;
}

// Scale and origin are copied unchanged, so the only thing that moves is where results snap to
// device pixels.
DesignMapping DesignMapping::AtRatio(double deviceRatio) const {
  DesignMapping mapping = *this;
  mapping.ratio_ = deviceRatio;
  return mapping;
}

double DesignMapping::X(double twips) const {
  // Snaps to a device pixel, not a logical one. With origin 304, scale 1.4 and ratio 1.5, 100
  // twips gives 304 + 9.333 = 313.333 logical, which is 470 device pixels and comes back as
  // 313.333.
  return std::round((origin_.x() + twips * scale_ / kTwipsPerPixel) * ratio_) / ratio_;
}

double DesignMapping::Y(double twips) const {
  return std::round((origin_.y() + twips * scale_ / kTwipsPerPixel) * ratio_) / ratio_;
}

// Rounded apart from any position, so equal twip lengths give equal sizes wherever they lie.
double DesignMapping::Length(double twips) const {
  return std::round(twips * scale_ / kTwipsPerPixel * ratio_) / ratio_;
}

// Because the size is rounded on its own, the right edge can differ by a device pixel from X(left
// + width).
QRectF DesignMapping::Place(int left, int top, int width, int height) const {
  return {X(left), Y(top), Length(width), Length(height)};
}

// Rounds to whole logical pixels and ignores the device ratio. QRect's corners are inclusive,
// hence the -1. A control ending at twip t and its neighbour starting at t both round the same
// value, so they meet. At scale 1 with origin 0 this gives the same result as TwipsRect.
QRect DesignMapping::WidgetRect(QRect twips) const {
  const auto x = [&](int t) { return static_cast<int>(std::lround(origin_.x() + t * scale_ / kTwipsPerPixel)); };
  const auto y = [&](int t) { return static_cast<int>(std::lround(origin_.y() + t * scale_ / kTwipsPerPixel)); };
  return QRect(QPoint(x(twips.left()), y(twips.top())),
               QPoint(x(twips.left() + twips.width()) - 1, y(twips.top() + twips.height()) - 1));
}

// Pixel sizes are rounded and kept at 1 or more. For example, 24 pixels at scale 0.5 gives 12, and
// at scale 0.02 gives 0.48, which is rounded to 0 and then raised to 1. Point sizes are scaled
// without rounding.
QFont DesignMapping::ScaledFont(const QFont& design) const {
  if (scale_ == 1.0) return design;
  QFont font = design;
  if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale_))));
  } else {
    font.setPointSizeF(font.pointSizeF() * scale_);
  }
  return font;
}

// Inverts X and Y without their rounding or the device ratio, so a click can land between the
// twips a cell was drawn at.
QPointF DesignMapping::Twips(QPointF logical) const {
  return (logical - QPointF(origin_)) * kTwipsPerPixel / scale_;
}

}  // namespace kolmaret
