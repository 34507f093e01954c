// SPDX-License-Identifier: MIT
// The design mapping's table: fit and centring, whole device pixels, fonts that scale.
#include "ui/design/design_mapping.h"

#include <QtTest>

#include "support/qtest_suites.h"
#include "ui/design/twips.h"

namespace kolmaret {

class DesignMappingTest : public QObject {
  Q_OBJECT

 private slots:
  void fitsTheDesignIntoTheWidget_data();
  void fitsTheDesignIntoTheWidget();
  void snapsToWholeDevicePixels_data();
  void snapsToWholeDevicePixels();
  void fontsScaleWithTheBoard_data();
  void fontsScaleWithTheBoard();
};

void DesignMappingTest::fitsTheDesignIntoTheWidget_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<double>("scale");
  QTest::addColumn<QPoint>("origin");
  QTest::addColumn<QRect>("column");  // Label1(0), at 10080, 1800, 1335 × 495 twips
  QTest::newRow("the design") << QSize(1016, 714) << 1.0 << QPoint(0, 0) << QRect(672, 120, 89, 33);
  QTest::newRow("twice the design") << QSize(2032, 1428) << 2.0 << QPoint(0, 0) << QRect(1344, 240, 178, 66);
  // Wider than the design: as high as the widget, in the middle of it.
  QTest::newRow("wide") << QSize(2032, 714) << 1.0 << QPoint(508, 0) << QRect(1180, 120, 89, 33);
  // Taller: as wide as the widget, in the middle of it.
  QTest::newRow("tall") << QSize(1016, 1000) << 1.0 << QPoint(0, 143) << QRect(672, 263, 89, 33);
  // 1900 × 1000: scale 1.4006, and the origin in whole pixels.
  QTest::newRow("large") << QSize(1900, 1000) << 1000.0 / 714 << QPoint(238, 0)
                         << QRect(QPoint(1179, 168), QPoint(1303, 213));
  QTest::newRow("smallest") << QSize(762, 535) << 535.0 / 714 << QPoint(0, 0)
                            << QRect(QPoint(504, 90), QPoint(569, 114));
}

// The design keeps its proportions, is as large as the widget allows and
// lies in the middle of it; a widget's rectangle follows.
void DesignMappingTest::fitsTheDesignIntoTheWidget() {
  QFETCH(QSize, size);
  QFETCH(double, scale);
  QFETCH(QPoint, origin);
  QFETCH(QRect, column);
  const DesignMapping mapping = DesignMapping::Fit(size);
  QCOMPARE(mapping.Scale(), scale);
  QCOMPARE(mapping.Origin(), origin);
  QCOMPARE(mapping.WidgetRect(QRect(10080, 1800, 1335, 495)), column);
  QCOMPARE(mapping.AtDesignSize(), scale == 1.0);
  // The design's whole area fits, touching two opposite edges.
  const QRect design = mapping.WidgetRect(QRect(0, 0, DesignMapping::kDesignWidth, DesignMapping::kDesignHeight));
  QVERIFY(QRect(QPoint(0, 0), size).contains(design));
  QVERIFY(design.width() >= size.width() - 1 || design.height() >= size.height() - 1);
  // And a point goes back to the twips it came from.
  const QPointF twips(10080, 1800);
  const QPointF there(origin.x() + twips.x() * scale / kTwipsPerPixel, origin.y() + twips.y() * scale / kTwipsPerPixel);
  QVERIFY(std::abs(mapping.Twips(there).x() - twips.x()) < 1e-6);
  QVERIFY(std::abs(mapping.Twips(there).y() - twips.y()) < 1e-6);
}

void DesignMappingTest::snapsToWholeDevicePixels_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<double>("ratio");
  QTest::addColumn<double>("twips");
  QTest::addColumn<double>("x");       // X(twips)
  QTest::addColumn<double>("length");  // Length(twips)
  // At the design size and a ratio of 1, the design's own rounding to pixels.
  QTest::newRow("design, 1215") << QSize(1016, 714) << 1.0 << 1215.0 << 81.0 << 81.0;
  QTest::newRow("design, 100") << QSize(1016, 714) << 1.0 << 100.0 << 7.0 << 7.0;
  QTest::newRow("design, 97") << QSize(1016, 714) << 1.0 << 97.0 << 6.0 << 6.0;
  // Half pixels on a screen of ratio 2; thirds at 1.5.
  QTest::newRow("ratio 2, 100") << QSize(1016, 714) << 2.0 << 100.0 << 6.5 << 6.5;
  QTest::newRow("ratio 1.5, 100") << QSize(1016, 714) << 1.5 << 100.0 << 20.0 / 3 << 20.0 / 3;
  // Large, at ratio 1.5: from the origin at 238, 10080 twips is 1179.18 pixels.
  QTest::newRow("large, ratio 1.5") << QSize(1900, 1000) << 1.5 << 10080.0 << 1769.0 / 1.5 << 1412.0 / 1.5;
}

void DesignMappingTest::snapsToWholeDevicePixels() {
  QFETCH(QSize, size);
  QFETCH(double, ratio);
  QFETCH(double, twips);
  QFETCH(double, x);
  QFETCH(double, length);
  const DesignMapping mapping = DesignMapping::Fit(size, ratio);
  QCOMPARE(mapping.DeviceRatio(), ratio);
  QCOMPARE(mapping.X(twips), x);
  QCOMPARE(mapping.Length(twips), length);
  QCOMPARE(mapping.Y(twips), mapping.Origin().y() + length);
  // Every corner lands on a whole device pixel.
  const QRectF cell = mapping.Place(240, 480, 1215, 1215);
  for (const double edge : {cell.left(), cell.top(), cell.width(), cell.height()}) {
    QCOMPARE(std::round(edge * ratio), edge * ratio);
  }
  QCOMPARE(mapping.AtRatio(1.0).DeviceRatio(), 1.0);
  QCOMPARE(mapping.AtRatio(1.0).Scale(), mapping.Scale());
}

void DesignMappingTest::fontsScaleWithTheBoard_data() {
  QTest::addColumn<double>("scale");  // widget height over the design's
  QTest::addColumn<bool>("inPixels");
  QTest::addColumn<double>("designSize");
  QTest::addColumn<double>("size");
  QTest::newRow("design, points") << 1.0 << false << 24.0 << 24.0;
  QTest::newRow("twice, points") << 2.0 << false << 24.0 << 48.0;
  QTest::newRow("smaller, points") << 0.75 << false << 20.25 << 15.1875;
  QTest::newRow("twice, pixels") << 2.0 << true << 20.0 << 40.0;
  QTest::newRow("1.5, pixels rounded") << 1.5 << true << 15.0 << 23.0;  // 22.5 rounds up
  QTest::newRow("tiny, never below a pixel") << 0.01 << true << 20.0 << 1.0;
}

void DesignMappingTest::fontsScaleWithTheBoard() {
  QFETCH(double, scale);
  QFETCH(bool, inPixels);
  QFETCH(double, designSize);
  QFETCH(double, size);
  QFont font;
  if (inPixels) {
    font.setPixelSize(static_cast<int>(designSize));
  } else {
    font.setPointSizeF(designSize);
  }
  const QFont scaled = DesignMapping::Fit(QSize(1016, 714) * scale).ScaledFont(font);
  if (inPixels) {
    QCOMPARE(scaled.pixelSize(), static_cast<int>(size));
  } else {
    QVERIFY(std::abs(scaled.pointSizeF() - size) < 1e-9);
  }
}

}  // namespace kolmaret

KOLMARET_QTEST_MAIN(kolmaret::DesignMappingTest)
#include "design_mapping_test.moc"
