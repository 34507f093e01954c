// SPDX-License-Identifier: MIT
// The disc cache: each picture made once as painted, and the sizes used last kept.
#include "ui/board/disc_cache.h"

#include <QtTest>

#include "support/qtest_suites.h"
#include "ui/design/disc_painting.h"

namespace kolmaret {

class DiscCacheTest : public QObject {
  Q_OBJECT

 private slots:
  void aDiscIsMadeOnceAndAsPainted_data();
  void aDiscIsMadeOnceAndAsPainted();
  void theSizesUsedLastAreKept();
};

void DiscCacheTest::aDiscIsMadeOnceAndAsPainted_data() {
  QTest::addColumn<int>("pixels");
  QTest::addColumn<double>("ratio");
  QTest::addColumn<bool>("asDesigned");
  QTest::newRow("the design's own") << 81 << 1.0 << true;
  QTest::newRow("larger, ratio 1") << 113 << 1.0 << false;
  QTest::newRow("ratio 2") << 162 << 2.0 << false;
  QTest::newRow("ratio 1.5, small") << 91 << 1.5 << false;
}

// The picture is discs::Picture's, pixel for pixel, at the screen's ratio;
// asked again, the same picture comes back.
void DiscCacheTest::aDiscIsMadeOnceAndAsPainted() {
  QFETCH(int, pixels);
  QFETCH(double, ratio);
  QFETCH(bool, asDesigned);
  DiscCache cache;
  QVERIFY(!cache.Has(2, pixels, ratio, asDesigned));
  const QPixmap red = cache.Get(2, pixels, ratio, asDesigned);
  QVERIFY(cache.Has(2, pixels, ratio, asDesigned));
  QCOMPARE(red.size(), QSize(pixels, pixels));
  QCOMPARE(red.devicePixelRatio(), ratio);
  QImage painted = discs::Picture(discs::Body(2), pixels, asDesigned);
  painted.setDevicePixelRatio(ratio);
  QCOMPARE(red.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), painted);
  QCOMPARE(cache.Get(2, pixels, ratio, asDesigned).cacheKey(), red.cacheKey());
  QVERIFY(cache.Get(3, pixels, ratio, asDesigned).cacheKey() != red.cacheKey());
  QCOMPARE(cache.SizesKept(), 1);
  // The design's picture and one painted at the size are two sizes.
  QVERIFY(!cache.Has(2, pixels, ratio, !asDesigned));
}

// A window resized step by step and back finds its sizes again; the size
// used longest ago goes first.
void DiscCacheTest::theSizesUsedLastAreKept() {
  DiscCache cache;
  for (int pixels = 100; pixels < 100 + DiscCache::kSizesKept; ++pixels) cache.Get(1, pixels, 1.0, false);
  QCOMPARE(cache.SizesKept(), DiscCache::kSizesKept);
  const qint64 first = cache.Get(1, 100, 1.0, false).cacheKey();  // 100 is now the most recent
  cache.Get(1, 200, 1.0, false);                                   // 101 goes
  QCOMPARE(cache.SizesKept(), DiscCache::kSizesKept);
  QVERIFY(!cache.Has(1, 101, 1.0, false));
  QVERIFY(cache.Has(1, 100, 1.0, false));
  QCOMPARE(cache.Get(1, 100, 1.0, false).cacheKey(), first);
  QVERIFY(cache.Has(1, 102, 1.0, false) && cache.Has(1, 103, 1.0, false) && cache.Has(1, 200, 1.0, false));
  // The same pixels at another ratio are another size.
  cache.Get(1, 200, 2.0, false);
  QVERIFY(!cache.Has(1, 102, 1.0, false));
  QVERIFY(cache.Has(1, 200, 1.0, false) && cache.Has(1, 200, 2.0, false));
}

}  // namespace kolmaret

KOLMARET_QTEST_MAIN(kolmaret::DiscCacheTest)
#include "disc_cache_test.moc"
