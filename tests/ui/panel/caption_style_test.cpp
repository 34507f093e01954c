// SPDX-License-Identifier: MIT
// caption_style_test.cpp: the panel's captions look as Qt draws their text, at every size.
#include "ui/panel/caption_style.h"

#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "support/controls.h"
#include "support/game_window.h"
#include "support/qtest_suites.h"
#include "ui/design/design_mapping.h"
#include "ui/design/fonts.h"
#include "ui/language/language.h"
#include "ui/panel/side_panel.h"
#include "ui/app/main_window.h"
#include "ui/board/board_view.h"

namespace kolmaret::testing {
namespace {

// What the panel lies over.
class Host : public QWidget {
 public:
  Host() { resize(DesignMapping::DesignSize()); }
};

// A paint device that draws nothing and keeps each run of text Qt lays out
// on it: where its baseline starts, in which font.
class TextRecorder : public QPaintDevice {
 public:
  struct Run {
    QPointF baseline;
    QFont font;
    QString text;
  };

  TextRecorder(QSize size, int dpi) : size_(size), dpi_(dpi) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<Run>& Runs() const { return engine_.runs; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return dpi_;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(metric);
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
      runs.push_back({baseline, item.font(), item.text()});
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<Run> runs;
  };

  QSize size_;
  int dpi_;
  mutable Engine engine_;
};

// Qt's own limit: text of more device pixels it used to fill as outlines.
constexpr int kQtCachedGlyphLimit = 64;

QImage Canvas(const QLabel* label, double ratio) {
  QImage image((QSizeF(label->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(label->palette().color(QPalette::Window));
  return image;
}

// The caption as the label shows it on a screen of `ratio`.
QImage Shown(QLabel* label, double ratio) {
  QImage image = Canvas(label, ratio);
  label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// The label's text as Qt draws it itself: laid out by Qt in the label's
// place, then drawn from Qt's glyph cache up to its limit and filled as
// outlines above it, as every caption was drawn before.
QImage DrawnAsBefore(const QLabel* label, double ratio) {
  TextRecorder recorder(label->size(), label->logicalDpiY());
  {
    QPainter layout(&recorder);
    layout.setFont(label->font());
    layout.drawText(label->contentsRect(), static_cast<int>(label->alignment()) | Qt::TextForceLeftToRight,
                    label->text());
  }
  QImage image = Canvas(label, ratio);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = label->palette().color(QPalette::WindowText);
  for (const TextRecorder::Run& run : recorder.Runs()) {
    if (run.font.pixelSize() * ratio > kQtCachedGlyphLimit) {
      QPainterPath outlines;
      outlines.addText(run.baseline, run.font, run.text);
      painter.fillPath(outlines, colour);
    } else {
      painter.setFont(run.font);
      painter.setPen(colour);
      painter.drawText(run.baseline, run.text);
    }
  }
  return image;
}

// How far each pixel is from the background towards the text's colour, 0
// to 1, along the channel where the two differ most.
std::vector<double> Ink(const QImage& image, QColor background, QColor text) {
  const std::array<int, 3> from{background.red(), background.green(), background.blue()};
  const std::array<int, 3> to{text.red(), text.green(), text.blue()};
  std::size_t channel = 0;
  for (std::size_t c = 1; c < 3; ++c) {
    if (std::abs(to[c] - from[c]) > std::abs(to[channel] - from[channel])) channel = c;
  }
  std::vector<double> ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      const std::array<int, 3> value{qRed(pixel), qGreen(pixel), qBlue(pixel)};
      ink.push_back(static_cast<double>(value[channel] - from[channel]) / (to[channel] - from[channel]));
    }
  }
  return ink;
}

// Empty when `shown` is `reference` pixel for pixel (`exact`) or, for text
// Qt used to fill as outlines, when the two carry the same ink: the same
// amount within 4 %, and at most 5 % of the inked pixels more than half a
// pixel's ink apart (edges that antialiasing and whole-pixel glyph places
// round the other way; a glyph a pixel off puts 7 % or more apart). Else
// what differs.
QString Difference(const QImage& shown, const QImage& reference, bool exact, QColor background, QColor text) {
  if (exact) {
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != reference.pixel(x, y) ? 1 : 0;
    }
    return differing == 0 ? QString() : QStringLiteral("%1 pixels differ").arg(differing);
  }
  const std::vector<double> a = Ink(shown, background, text);
  const std::vector<double> b = Ink(reference, background, text);
  double inkShown = 0;
  double inkReference = 0;
  int inked = 0;
  int apart = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    inkShown += a[i];
    inkReference += b[i];
    if (std::max(a[i], b[i]) > 0.1) ++inked;
    if (std::abs(a[i] - b[i]) > 0.5) ++apart;
  }
  if (inkReference <= 0) return QStringLiteral("no text to compare");
  if (std::abs(inkShown - inkReference) > 0.04 * inkReference || apart > 0.05 * inked) {
    return QStringLiteral("ink %1 against %2, %3 of %4 inked pixels apart")
        .arg(inkShown, 0, 'f', 0)
        .arg(inkReference, 0, 'f', 0)
        .arg(apart)
        .arg(inked);
  }
  return {};
}

// Every caption in sight that has text.
std::vector<QLabel*> Captions(QWidget* host) {
  std::vector<QLabel*> captions;
  for (QLabel* label : host->findChildren<QLabel*>()) {
    if (label->isVisible() && !label->text().isEmpty()) captions.push_back(label);
  }
  return captions;
}

QString Named(const QLabel* label) {
  const QVariant index = label->property("Index");
  return index.isValid() ? QStringLiteral("%1(%2)").arg(label->objectName()).arg(index.toInt()) : label->objectName();
}

// Each caption in sight against Qt's drawing of its text as before:
// identical wherever Qt drew it from its glyph cache then too. Empty when
// all agree, else the first that does not and how.
QString CaptionsDrawnAsBefore(QWidget* host, double ratio) {
  const std::vector<QLabel*> captions = Captions(host);
  if (captions.empty()) return QStringLiteral("no caption in sight");
  for (QLabel* label : captions) {
    const bool exact = label->font().pixelSize() * ratio <= kQtCachedGlyphLimit;
    const QString difference =
        Difference(Shown(label, ratio), DrawnAsBefore(label, ratio), exact, label->palette().color(QPalette::Window),
                   label->palette().color(QPalette::WindowText));
    if (!difference.isEmpty()) return QStringLiteral("%1 \"%2\": %3").arg(Named(label), label->text(), difference);
  }
  return {};
}

// What the panel's caption style reported since it was attached.
struct CaptionCounts final : CaptionObserver {
  int laidOut = 0;
  int leftToQt = 0;

  void LaidOut() override { ++laidOut; }
  void LeftToQt() override { ++leftToQt; }
};

// The caption style a panel's labels share, with `counts` attached before
// anything is painted.
CaptionStyle* ObservedStyle(QLabel* label, CaptionCounts& counts) {
  auto* style = dynamic_cast<CaptionStyle*>(label->style());
  if (style != nullptr) style->SetObserver(&counts);
  return style;
}

}  // namespace

class CaptionStyleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterFontSubstitutes(); }
  void cleanup() { InstallLanguage(Language::Japanese); }
  void captionsLookAsQtDrawsTheirText_data();
  void captionsLookAsQtDrawsTheirText();
  void captionsFollowTheLanguageAndTheSize();
  void windowAtTheDesignSizeAsWithoutTheStyle();
};

void CaptionStyleTest::captionsLookAsQtDrawsTheirText_data() {
  QTest::addColumn<double>("scale");  // the panel's size against the design's
  QTest::addColumn<double>("ratio");  // the screen's device pixel ratio
  QTest::addColumn<bool>("imaged");  // some caption is larger than Qt keeps as glyph images
  QTest::newRow("the design") << 1.0 << 1.0 << false;
  QTest::newRow("scale 2") << 2.0 << 1.0 << true;
  QTest::newRow("scale 3") << 3.0 << 1.0 << true;
  QTest::newRow("scale 1.5 on a screen of ratio 2") << 1.5 << 2.0 << true;
}

// Every caption shows its text in its place, font and colour as Qt draws it:
// pixel for pixel at the design's size, which is Qt's own drawing, and
// wherever Qt draws it from its glyph cache; within antialiasing where Qt
// would fill the glyphs' outlines, which every caption there is drawn from
// glyph images.
void CaptionStyleTest::captionsLookAsQtDrawsTheirText() {
  QFETCH(double, scale);
  QFETCH(double, ratio);
  QFETCH(bool, imaged);
  CaptionCounts counts;  // outlives the style it is attached to
  Host host;
  auto* panel = new SidePanel(&host);
  QVERIFY(ObservedStyle(Control<QLabel>(&host, QStringLiteral("Label5")), counts) != nullptr);
  host.resize((QSizeF(DesignMapping::DesignSize()) * scale).toSize());
  panel->SetTurnButtonsVisible(true);
  panel->ShowMoveNumber(12);
  panel->ShowWinner(QStringLiteral("赤の勝ち！"));
  panel->ShowPlayers(QStringLiteral("▶ %1 / %2"), QStringLiteral("先手"), QStringLiteral("後手"));
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  const QString failure = CaptionsDrawnAsBefore(&host, ratio);
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
  QCOMPARE(counts.laidOut > 0, imaged);
  QCOMPARE(counts.leftToQt, 0);
}

// Nothing laid out or rendered for one text or size is shown for another:
// after a change of language and of size each caption shows its new text
// at its new size, laid out anew; a repaint of the same lays out none.
void CaptionStyleTest::captionsFollowTheLanguageAndTheSize() {
  constexpr double kRatio = 2.0;
  CaptionCounts counts;  // outlives the style it is attached to
  Host host;
  new SidePanel(&host);
  auto* tier = Control<QLabel>(&host, QStringLiteral("Label1"), 1);
  QVERIFY(ObservedStyle(tier, counts) != nullptr);
  host.resize((QSizeF(DesignMapping::DesignSize()) * 1.5).toSize());
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));
  QString failure = CaptionsDrawnAsBefore(&host, kRatio);
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
  const QImage japanese = Shown(tier, kRatio);
  int made = counts.laidOut;
  QVERIFY(made > 0);
  QVERIFY(Shown(tier, kRatio) == japanese);
  QCOMPARE(counts.laidOut, made);

  InstallLanguage(Language::English);
  QTRY_COMPARE(tier->text(), QStringLiteral("Tier 2"));
  QVERIFY(Shown(tier, kRatio) != japanese);
  failure = CaptionsDrawnAsBefore(&host, kRatio);
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
  QVERIFY(counts.laidOut > made);
  made = counts.laidOut;

  const QSize before = tier->size();
  host.resize(DesignMapping::DesignSize() * 2);
  QVERIFY(tier->size() != before);
  failure = CaptionsDrawnAsBefore(&host, kRatio);
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
  QVERIFY(counts.laidOut > made);
  QCOMPARE(counts.leftToQt, 0);
}

// The whole window at the design's size, through a game with a shift, a turn
// and a win and in both languages, against the same window whose captions
// Qt draws itself, as before the style: not one pixel differs.
void CaptionStyleTest::windowAtTheDesignSizeAsWithoutTheStyle() {
  GameWindow styled;
  GameWindow plain;
  int unstyled = 0;
  for (QLabel* label : plain.window.findChildren<QLabel*>()) {
    if (dynamic_cast<const CaptionStyle*>(label->style()) == nullptr) continue;
    label->setStyle(nullptr);
    ++unstyled;
  }
  QVERIFY(unstyled > 0);
  QCOMPARE(styled.Board()->size(), DesignMapping::DesignSize());
  const auto compare = [&](const char* when) {
    const QImage a = styled.window.grab().toImage();
    const QImage b = plain.window.grab().toImage();
    QVERIFY2(a.size() == b.size(), when);
    const QString difference = Difference(a, b, true, {}, {});
    QVERIFY2(difference.isEmpty(), qPrintable(QString::fromUtf8(when) + QStringLiteral(": ") + difference));
  };
  compare("opened");
  for (GameWindow* table : {&styled, &plain}) table->Start();
  compare("started");
  for (const Move move : kRedWins) {
    for (GameWindow* table : {&styled, &plain}) table->Play(move);
    compare("after a move");
  }
  InstallLanguage(Language::English);
  QTRY_COMPARE(styled.Label("Label1", 1)->text(), QStringLiteral("Tier 2"));
  compare("in English");
}

}  // namespace kolmaret::testing

KOLMARET_QTEST_MAIN(kolmaret::testing::CaptionStyleTest)
#include "caption_style_test.moc"
