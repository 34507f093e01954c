// SPDX-License-Identifier: MIT
// The discs drawn from their shape at any size, for the game and the asset tool alike.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <array>

// The board's discs, drawn from their shape at whatever resolution they are
// shown: the game paints them with this, and assets/tools/make_assets draws
// the same discs into the asset pictures with it. Header-only, so the asset
// tool can use it without the game's libraries.
namespace kolmaret::discs {

// Cell codes 1 (the empty cell) to 11; the game reads these exact values
// back from the board.
inline constexpr std::array<QColor, 11> kBodies{
    QColor{255, 255, 128}, QColor{255, 0, 0},   QColor{7, 6, 245},   QColor{255, 255, 0},
    QColor{0, 128, 0},     QColor{6, 252, 245}, QColor{254, 3, 125}, QColor{128, 255, 0},
    QColor{128, 0, 0},     QColor{0, 0, 0},     QColor{252, 252, 243},
};
inline constexpr QColor kRim{255, 200, 0};

// On the 124-pixel square of the asset pictures: a 1-pixel margin, a rim 3 wide.
inline constexpr double kDesignSquare = 124.0;
inline constexpr double kDesignRadius = 61.0;
inline constexpr double kDesignRimWidth = 3.0;

inline QColor Body(int code) { return kBodies.at(static_cast<std::size_t>(code - 1)); }

// A flat body in a gold rim, centred in `square` and scaled to it.
inline void Paint(QPainter& painter, const QRectF& square, QColor body) {
  const double scale = square.width() / kDesignSquare;
  const QPointF centre = square.center();
  const double radius = kDesignRadius * scale;
  const double inner = (kDesignRadius - kDesignRimWidth) * scale;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kRim);
  painter.drawEllipse(centre, radius, radius);
  painter.setBrush(body);
  painter.drawEllipse(centre, inner, inner);
  painter.restore();
}

// The disc as a picture `pixels` wide, painted at that size. `asDesigned`
// (for the window's own design size on a screen of ratio 1) gives instead
// the design's picture smoothly scaled down, as the game has always shown it,
// pixel for pixel.
inline QImage Picture(QColor body, int pixels, bool asDesigned) {
  const int design = static_cast<int>(kDesignSquare);
  const int drawn = asDesigned ? std::max(pixels, design) : pixels;
  QImage image(drawn, drawn, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    Paint(painter, QRectF(0, 0, drawn, drawn), body);
  }
  if (pixels == drawn) return image;
  // Through the asset picture's own format, as the picture files were shown.
  return image.convertToFormat(QImage::Format_ARGB32)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied)
      .scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace kolmaret::discs
