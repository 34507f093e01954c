// SPDX-License-Identifier: MIT
// caption_style.h: the style that draws the panel's large captions from glyph images.
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QProxyStyle>
#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

namespace kolmaret {

// Told what a caption style does with each caption, as the tests that count
// layouts are; a style with none attached pays nothing for it.
class CaptionObserver {
 public:
  // A caption was laid out: each new text or font lays one out; a repaint,
  // or the same caption in another place, none.
  virtual void LaidOut() = 0;
  // A caption meant for glyph images fell to Qt instead, because images
  // could not show it as Qt would.
  virtual void LeftToQt() = 0;

 protected:
  ~CaptionObserver() = default;
};

// The application's style, but for the text of the labels that use it:
// text of more device pixels than Qt keeps as glyph images is drawn from
// images of its glyphs as FreeType renders them, laid out and placed as Qt
// places the text. Qt fills such glyphs' outlines at every paint, which at
// 3840 × 2160 made the panel's captions most of a resize's repaint; here
// each glyph is rendered once for each size and screen, each caption laid
// out once for each text and font, so a new size, text or language lays
// out and renders anew. Smaller text, and text that images cannot show as
// Qt would, is Qt's own.
class CaptionStyle : public QProxyStyle {
 public:
  explicit CaptionStyle(QObject* parent);

  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                    const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

  void SetObserver(CaptionObserver* observer) { observer_ = observer; }

 private:
  // One line of text as QPainter lays it out, glyph by glyph.
  struct Layout {
    struct Run {
      QRawFont font;  // the font's glyphs at its own size
      QList<quint32> glyphs;
      QList<QPointF> positions;  // each glyph's pen position from the line's top left
    };
    bool oneLine = true;
    qreal width = 0;
    qreal height = 0;  // unrounded, as QPainter centres the line
    std::vector<Run> runs;
  };
  // A glyph as FreeType renders it at the screen's resolution.
  struct Glyph {
    bool placeable = true;  // false: its image cannot be placed where Qt fills its outline
    QImage mask;  // its coverage; null for a glyph without ink
    QPoint corner;  // the mask's top left from the pen's position, in device pixels
  };
  // A font of the captions at the screen's resolution, with its glyphs.
  struct DeviceFont {
    QRawFont logical;
    double scale;
    QRawFont font;
    QHash<quint32, Glyph> glyphs;
  };

  const Layout& LayoutOf(const QString& text, const QFont& font) const;
  DeviceFont& DeviceFontOf(const QRawFont& logical, double scale) const;
  static const Glyph& GlyphOf(DeviceFont& font, quint32 index);

  mutable QCache<QString, Layout> layouts_;
  mutable std::vector<std::unique_ptr<DeviceFont>> deviceFonts_;  // the latest last
  mutable QImage canvas_;  // where a caption is put together before it is drawn; grows as needed
  CaptionObserver* observer_ = nullptr;
};

}  // namespace kolmaret
