// SPDX-License-Identifier: MIT
// caption_style.cpp: large captions drawn from FreeType's images of their glyphs.
#include "ui/panel/caption_style.h"

#include <QApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>

namespace kolmaret {

namespace {

// Qt keeps glyphs of up to this many device pixels as images and fills the
// outlines of larger ones. (Its QT_MAX_CACHED_GLYPH_SIZE cannot raise this:
// its FreeType fonts keep the built-in limit and draw nothing above it.)
constexpr double kQtCachedGlyphPixels = 64;
// The panel's captions at several sizes.
constexpr int kLayouts = 128;
// The panel's four fonts at two sizes.
constexpr std::size_t kDeviceFonts = 8;
// The text lies on one line, as wide as it needs.
constexpr qreal kUnboundedLine = 1e7;

// QLabel asks for its plain text centred, left to right, tabs expanded.
bool CentredOnOneLine(int flags, const QString& text) {
  constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
  return (flags & ~(Qt::TextForceLeftToRight | Qt::TextExpandTabs)) == kCentre &&
         std::none_of(text.begin(), text.end(), [](QChar c) {
           return c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QChar::LineSeparator;
         });
}

QPoint Rounded(QPointF point) {
  return {static_cast<int>(std::lround(point.x())), static_cast<int>(std::lround(point.y()))};
}

}  // namespace

CaptionStyle::CaptionStyle(QObject* parent) : QProxyStyle(QApplication::style()->name()), layouts_(kLayouts) {
  setParent(parent);
}

// Each glyph lands where Qt would fill its outline, at the nearest whole
// device pixel (as Qt draws the glyphs it keeps as images).
void CaptionStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                bool enabled, const QString& text, QPalette::ColorRole textRole) const {
  const QTransform device = painter->deviceTransform();
  const QFont& font = painter->font();
  const double scale = device.m11();
  const bool large = device.type() <= QTransform::TxScale && device.m22() == scale && scale > 0 &&
                     font.pixelSize() > 0 && font.pixelSize() * scale > kQtCachedGlyphPixels;
  const QBrush brush = textRole == QPalette::NoRole ? QBrush() : palette.brush(textRole);
  const bool opaque = brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
  const Layout* layout =
      large && enabled && opaque && !text.isEmpty() && CentredOnOneLine(flags, text) ? &LayoutOf(text, font) : nullptr;
  const auto drawnByQt = [&] {
    if (layout != nullptr && observer_ != nullptr) observer_->LeftToQt();
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
  };
  if (layout == nullptr || !layout->oneLine) {
    drawnByQt();
    return;
  }

  const QPointF origin = device.map(QPointF(rect.x() + (rect.width() - layout->width) / 2,
                                            rect.y() + (rect.height() - layout->height) / 2));
  struct Placed {
    QImage mask;  // shared with the font's glyph, which a later glyph may move
    QPoint at;  // in device pixels
  };
  std::vector<Placed> placed;
  QRect ink;
  for (const Layout::Run& run : layout->runs) {
    DeviceFont& deviceFont = DeviceFontOf(run.font, scale);
    for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
      const Glyph& glyph = GlyphOf(deviceFont, run.glyphs[i]);
      if (!glyph.placeable) {
        drawnByQt();
        return;
      }
      if (glyph.mask.isNull()) continue;
      const QPoint at = Rounded(origin + run.positions[i] * scale) + glyph.corner;
      ink |= QRect(at, glyph.mask.size());
      placed.push_back({glyph.mask, at});
    }
  }
  if (ink.isEmpty()) return;

  // The glyphs in the caption's colour on a clear canvas; where two
  // overlap, the more covered.
  if (canvas_.width() < ink.width() || canvas_.height() < ink.height()) {
    canvas_ = QImage(std::max(canvas_.width(), ink.width()), std::max(canvas_.height(), ink.height()),
                     QImage::Format_ARGB32_Premultiplied);
  }
  for (int y = 0; y < ink.height(); ++y) {
    std::fill_n(reinterpret_cast<QRgb*>(canvas_.scanLine(y)), ink.width(), QRgb{0});
  }
  const QRgb colour = brush.color().rgb();
  std::array<QRgb, 256> shade{};
  for (std::size_t level = 0; level < shade.size(); ++level) {
    shade[level] = qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), static_cast<int>(level)));
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const QImage& mask = placed[i].mask;
    const QRect box(placed[i].at, mask.size());
    const bool alone = std::none_of(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(i),
                                    [&](const Placed& before) { return box.intersects({before.at, before.mask.size()}); });
    const QPoint at = placed[i].at - ink.topLeft();
    const int width = mask.width();
    for (int y = 0; y < mask.height(); ++y) {
      const uchar* source = mask.constScanLine(y);
      QRgb* target = reinterpret_cast<QRgb*>(canvas_.scanLine(at.y() + y)) + at.x();
      if (alone) {
        for (int x = 0; x < width; ++x) target[x] = shade[source[x]];
      } else {
        for (int x = 0; x < width; ++x) target[x] = shade[std::max<int>(source[x], qAlpha(target[x]))];
      }
    }
  }
  // Copied pixel for pixel: the painter works in device pixels meanwhile.
  painter->save();
  painter->setWorldTransform(QTransform::fromTranslate(ink.x(), ink.y()) * device.inverted() *
                             painter->worldTransform());
  painter->drawImage(QPoint(0, 0), canvas_, QRect(QPoint(0, 0), ink.size()));
  painter->restore();
}

// Lays the text out as QPainter::drawText lays out one line.
const CaptionStyle::Layout& CaptionStyle::LayoutOf(const QString& text, const QFont& font) const {
  const QString key = text + QChar(0x1f) + font.key();
  if (const Layout* known = layouts_.object(key)) return *known;
  if (observer_ != nullptr) observer_->LaidOut();
  auto layout = std::make_unique<Layout>();
  QTextLayout lines(text, font);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  lines.setTextOption(option);
  lines.beginLayout();
  QTextLine line = lines.createLine();
  line.setLineWidth(kUnboundedLine);
  layout->oneLine = !lines.createLine().isValid();
  lines.endLayout();
  layout->width = line.horizontalAdvance();
  layout->height = line.ascent() + line.descent();  // QTextLine::height() rounds up
  for (const QGlyphRun& run : lines.glyphRuns()) {
    layout->runs.push_back({run.rawFont(), run.glyphIndexes(), run.positions()});
  }
  const Layout& made = *layout;
  layouts_.insert(key, layout.release());
  return made;
}

CaptionStyle::DeviceFont& CaptionStyle::DeviceFontOf(const QRawFont& logical, double scale) const {
  for (const std::unique_ptr<DeviceFont>& font : deviceFonts_) {
    if (font->logical == logical && font->scale == scale) return *font;
  }
  if (deviceFonts_.size() == kDeviceFonts) deviceFonts_.erase(deviceFonts_.begin());
  QRawFont device = logical;
  device.setPixelSize(logical.pixelSize() * scale);
  deviceFonts_.push_back(std::make_unique<DeviceFont>(DeviceFont{logical, scale, device, {}}));
  return *deviceFonts_.back();
}

// FreeType renders a glyph into the whole pixels round its outline's
// control points (the glyph's box that QRawFont reports misses a synthetic
// bold by a pixel). Only a grey mask that fills those pixels is placed as Qt
// would fill the outline; a colour glyph, a slanted or an outsized one is not.
const CaptionStyle::Glyph& CaptionStyle::GlyphOf(DeviceFont& font, quint32 index) {
  const auto found = font.glyphs.constFind(index);
  if (found != font.glyphs.cend()) return *found;
  Glyph glyph;
  glyph.mask = font.font.alphaMapForGlyph(index, QRawFont::PixelAntialiasing);
  const QRectF outline = font.font.pathForGlyph(index).controlPointRect();
  if (glyph.mask.isNull()) {
    glyph.placeable = outline.isEmpty();  // a space
  } else {
    glyph.corner = QPoint(static_cast<int>(std::floor(outline.left())), static_cast<int>(std::floor(outline.top())));
    const QSize box(static_cast<int>(std::ceil(outline.right())) - glyph.corner.x(),
                    static_cast<int>(std::ceil(outline.bottom())) - glyph.corner.y());
    glyph.placeable = glyph.mask.format() == QImage::Format_Alpha8 && glyph.mask.size() == box;
  }
  return *font.glyphs.insert(index, std::move(glyph));
}

}  // namespace kolmaret
