// SPDX-License-Identifier: MIT
// The one mapping from the window's design in twips to a widget's device pixels.
#pragma once

#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace kolmaret {

// The one mapping from the main window's design, given in twips, to a widget
// of any size on a screen of any device pixel ratio: the design is scaled to
// fit the widget and centred in it. The board view paints through it and the
// side panel places its controls through it, so the two always agree.
class DesignMapping {
 public:
  static constexpr int kDesignWidth = 15240;  // twips: the design's client area
  static constexpr int kDesignHeight = 10710;
  static QSize DesignSize();  // in pixels: 1016 × 714

  // The design itself: scale 1, at the top left, on a screen of ratio 1.
  DesignMapping() = default;
  // The design fitted into a widget of `size` logical pixels.
  static DesignMapping Fit(QSize size, double deviceRatio = 1.0);
  // The same fit on a screen of another ratio.
  DesignMapping AtRatio(double deviceRatio) const;

  double Scale() const { return scale_; }  // logical pixels per design pixel
  QPoint Origin() const { return origin_; }  // where the design's top left lies, in whole logical pixels
  double DeviceRatio() const { return ratio_; }
  // The design's own size on a screen of ratio 1, where the design's
  // pictures are shown as they were made.
  bool AtDesignSize() const { return scale_ == 1.0 && ratio_ == 1.0; }

  // A design twip lands at Scale() / 15 logical pixels from the origin,
  // rounded to a whole device pixel. At the design size and a ratio of 1
  // that is the design's own rounding to the nearest pixel.
  double X(double twips) const;
  double Y(double twips) const;
  double Length(double twips) const;
  // Cells and frames: the corner and the size each rounded, so every cell of
  // a grid has the same size.
  QRectF Place(int left, int top, int width, int height) const;
  // A widget's geometry: whole logical pixels, both corners rounded so
  // adjacent controls still meet.
  QRect WidgetRect(QRect twips) const;
  // A control's font of the design size, at this scale.
  QFont ScaledFont(const QFont& design) const;
  // A widget point back in the design's twips, unrounded.
  QPointF Twips(QPointF logical) const;

  friend bool operator==(const DesignMapping&, const DesignMapping&) = default;

 private:
  double scale_ = 1.0;
  QPoint origin_;
  double ratio_ = 1.0;
};

}  // namespace kolmaret
