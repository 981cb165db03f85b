#include "winutil/Background.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QtTest>
#include <cmath>

#include "winutil/Twips.h"

namespace {

// The counter window's client area.
constexpr double kWidth = 5010;
constexpr double kHeight = 1605;

const GradientBox* BoxAt(const std::vector<GradientBox>& boxes, int x) {
  for (const GradientBox& box : boxes)
    if (box.left == x - 1) return &box;
  return nullptr;
}

// The blue that a point of the window shows: that of the last box covering it.
int BlueAt(const std::vector<GradientBox>& boxes, double twip) {
  int blue = -1;
  for (const GradientBox& box : boxes)
    if (box.left <= twip && twip <= box.right) blue = box.blue;
  return blue;
}

}  // namespace

class BackgroundTest : public QObject {
  Q_OBJECT

private slots:
  void blueOfTheCounterWindow_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("blue");
    QTest::newRow("left edge") << 0 << 0;
    QTest::newRow("100") << 100 << 5;
    QTest::newRow("1000") << 1000 << 51;
    QTest::newRow("2504 below the half") << 2504 << 127;
    QTest::newRow("2506 above the half") << 2506 << 128;
    QTest::newRow("4990") << 4990 << 254;
    QTest::newRow("right edge") << 5010 << 255;
  }
  void blueOfTheCounterWindow() {
    QFETCH(int, x);
    QFETCH(int, blue);
    const std::vector<GradientBox> boxes = GradientBoxes(kWidth, kHeight);
    const GradientBox* box = BoxAt(boxes, x);
    QVERIFY(box != nullptr);
    QCOMPARE(box->blue, blue);
    QCOMPARE(box->right, x + 2);
    QCOMPARE(box->top, -1);
    QCOMPARE(box->bottom, 1605);
  }

  void boxesCoverTheWholeWidth() {
    const std::vector<GradientBox> boxes = GradientBoxes(kWidth, kHeight);
    QCOMPARE(boxes.size(), std::size_t{2506});
    QCOMPARE(boxes.front().left, -1);
    QCOMPARE(boxes.back().left, 5009);
    QCOMPARE(boxes.back().right, 5012);
    for (std::size_t i = 1; i < boxes.size(); ++i)
      QCOMPARE(boxes[i].left, boxes[i - 1].right - 1);  // one unit of overlap
  }

  // Against the closed form 255 x / w: the single-precision sums may move a
  // level across a half, never further; and the level never leaves 0..255.
  void rampFollowsTheClosedFormForAnyWidth() {
    for (int width = 1; width <= 6000; ++width) {
      const std::vector<GradientBox> boxes = GradientBoxes(width, 100);
      QCOMPARE(boxes.size(), static_cast<std::size_t>(width / 2 + 1));
      int previous = 0;
      for (const GradientBox& box : boxes) {
        const int x = box.left + 1;
        const double exact = 255.0 * x / width;
        if (std::abs(box.blue - exact) > 1.0)
          QFAIL(qPrintable(QString("width %1, x %2: blue %3").arg(width).arg(x).arg(box.blue)));
        QVERIFY(box.blue >= previous && box.blue <= 255);
        previous = box.blue;
      }
      if (width % 2 == 0) QCOMPARE(boxes.back().blue, 255);
    }
  }

  void sizesRoundHalvesToEven_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("lastLeft");
    QTest::addColumn<int>("bottom");
    QTest::newRow("5010.5 to 5010") << 5010.5 << 1605.5 << 5009 << 1606;
    QTest::newRow("5011.5 to 5012") << 5011.5 << 1604.5 << 5011 << 1604;
    QTest::newRow("5010.6 to 5011") << 5010.6 << 1604.4 << 5009 << 1604;
    QTest::newRow("beyond 16 bits") << 1.0e6 << 1.0e6 << 32765 << 32767;
  }
  void sizesRoundHalvesToEven() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, lastLeft);
    QFETCH(int, bottom);
    const std::vector<GradientBox> boxes = GradientBoxes(width, height);
    QVERIFY(!boxes.empty());
    QCOMPARE(boxes.back().left, lastLeft);
    QCOMPARE(boxes.back().bottom, bottom);
  }

  void noWidthDrawsNothing_data() {
    QTest::addColumn<double>("width");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("rounds to zero") << 0.5;
    QTest::newRow("negative") << -15.0;
    QTest::newRow("not a number") << std::nan("");
  }
  void noWidthDrawsNothing() {
    QFETCH(double, width);
    QVERIFY(GradientBoxes(width, 1605).empty());
  }

  // What the window shows: every device pixel, read back through the normal
  // painting of the widget, has the blue of the last box covering its centre.
  void paintedBackgroundShowsTheBoxes() {
    QWidget window;
    window.resize(twips::Size(kWidth, kHeight));
    PaintGradient(window);
    const QImage image = window.grab().toImage();
    const double ratio = image.devicePixelRatio();
    QCOMPARE(image.width(), qRound(334 * ratio));
    QCOMPARE(image.height(), qRound(107 * ratio));

    const std::vector<GradientBox> boxes = GradientBoxes(kWidth, kHeight);
    const double twipsPerDevicePixel = twips::kPerPixel / ratio;
    for (int column = 0; column < image.width(); ++column) {
      const int blue = BlueAt(boxes, (column + 0.5) * twipsPerDevicePixel);
      for (int row : {0, image.height() / 2, image.height() - 1}) {
        const QColor shown = image.pixelColor(column, row);
        if (shown != QColor(0, 0, blue))
          QFAIL(qPrintable(QString("pixel %1,%2 shows %3, box blue %4")
                               .arg(column).arg(row).arg(shown.name()).arg(blue)));
      }
    }
  }

  void paintedBackgroundAtTheTablePositions_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("blue");
    QTest::newRow("left edge") << 0 << 0;
    QTest::newRow("100") << 100 << 5;
    QTest::newRow("1000") << 1000 << 51;
    QTest::newRow("2504") << 2504 << 127;
    QTest::newRow("2506") << 2506 << 128;
    QTest::newRow("4990") << 4990 << 254;
  }
  void paintedBackgroundAtTheTablePositions() {
    QFETCH(int, x);
    QFETCH(int, blue);
    QWidget window;
    window.resize(twips::Size(kWidth, kHeight));
    PaintGradient(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    const double ratio = image.devicePixelRatio();
    const int column = static_cast<int>(x * ratio / twips::kPerPixel);
    QCOMPARE(image.pixelColor(column, image.height() / 2).blue(), blue);
  }
};

QTEST_MAIN(BackgroundTest)
#include "Background_test.moc"
