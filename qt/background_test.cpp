#include "qt/background.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QtTest>
#include <cmath>

#include "qt/twips.h"

namespace {

// The counter window's client area.
constexpr double kWidth = 5010;
constexpr double kHeight = 1605;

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
#include "background_test.moc"
