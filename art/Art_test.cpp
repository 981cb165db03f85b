// The embedded pictures: that they are there (the resources of the static
// library register themselves), their sizes, their transparent backgrounds,
// the turn of the globe, the cursor's tip and the contrast of the large
// picture behind the counter's yellow digits.
#include "art/Art.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// Share of the pixels that are mostly opaque.
double OpaqueShare(const QImage& image) {
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) >= 128;
  return static_cast<double>(opaque) / (image.width() * image.height());
}

// Mean difference of all four channels, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
    }
  }
  return sum / (4.0 * a.width() * a.height());
}

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b) {
  return 0.2126 * Linear(static_cast<int>(std::lround(r))) +
         0.7152 * Linear(static_cast<int>(std::lround(g))) +
         0.0722 * Linear(static_cast<int>(std::lround(b)));
}

}  // namespace

class ArtTest : public QObject {
  Q_OBJECT

 private slots:
  void resourceLoads_data();
  void resourceLoads();
  void globeFrames();
  void globeFrameOutOfRange_data();
  void globeFrameOutOfRange();
  void globeTurnsInPlace();
  void pictureAndIcon();
  void cursorTip();
  void yellowTextStaysReadableOverPicture();
};

void ArtTest::resourceLoads_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QSize>("size");
  for (int i = 0; i < 8; ++i) {
    const QString name = QStringLiteral("globe%1.png").arg(i);
    QTest::newRow(qPrintable(name)) << ":/art/" + name << QSize(32, 32);
  }
  QTest::newRow("picture.png") << ":/art/picture.png" << QSize(99, 108);
  for (int s : {16, 32, 48, 64, 128, 256}) {
    const QString name = QStringLiteral("icon%1.png").arg(s);
    QTest::newRow(qPrintable(name)) << ":/art/" + name << QSize(s, s);
  }
  QTest::newRow("cursor.png") << ":/art/cursor.png" << QSize(32, 32);
}

// Each image is embedded, has its size, a transparent background and a
// drawing that covers a fair part of it.
void ArtTest::resourceLoads() {
  QFETCH(QString, path);
  QFETCH(QSize, size);
  const QImage image = Argb(QImage(path));
  QVERIFY2(!image.isNull(), qPrintable(path + " is not embedded"));
  QCOMPARE(image.size(), size);
  QVERIFY(image.hasAlphaChannel());
  const int r = size.width() - 1, b = size.height() - 1;
  for (const QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)}) {
    QCOMPARE(qAlpha(image.pixel(corner)), 0);
  }
  QVERIFY2(OpaqueShare(image) > 0.1, qPrintable(QString::number(OpaqueShare(image))));
}

void ArtTest::globeFrames() {
  for (int i = 0; i < 8; ++i) {
    const QPixmap frame = art::GlobeFrame(i);
    QVERIFY2(!frame.isNull(), qPrintable(QString::number(i)));
    QCOMPARE(frame.size(), QSize(32, 32));
  }
}

void ArtTest::globeFrameOutOfRange_data() {
  QTest::addColumn<int>("index");
  QTest::newRow("-1") << -1;
  QTest::newRow("8") << 8;
  QTest::newRow("INT_MIN") << INT_MIN;
  QTest::newRow("INT_MAX") << INT_MAX;
}

void ArtTest::globeFrameOutOfRange() {
  QFETCH(int, index);
  QVERIFY(art::GlobeFrame(index).isNull());
}

// Every step of the turn, the one from frame 7 back to frame 0 included,
// changes the picture by a similar amount, while the outline of the sphere
// stays where it is: the globe turns in place, with no jump where the turn
// starts again.
void ArtTest::globeTurnsInPlace() {
  std::vector<QImage> frames;
  for (int i = 0; i < 8; ++i) frames.push_back(Argb(art::GlobeFrame(i).toImage()));

  std::vector<double> steps;
  for (int i = 0; i < 8; ++i) {
    const QImage& from = frames[i];
    const QImage& to = frames[(i + 1) % 8];
    const QString step = QStringLiteral("frame %1 to %2").arg(i).arg((i + 1) % 8);
    steps.push_back(MeanDifference(from, to));
    QVERIFY2(steps.back() > 3.0, qPrintable(step + ": " + QString::number(steps.back())));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        QVERIFY2(std::abs(qAlpha(from.pixel(x, y)) - qAlpha(to.pixel(x, y))) <= 8,
                 qPrintable(step + QStringLiteral(": outline moves at %1, %2").arg(x).arg(y)));
  }
  const auto [smallest, largest] = std::minmax_element(steps.begin(), steps.end());
  QVERIFY2(*largest < 3.0 * *smallest, qPrintable(QStringLiteral("steps from %1 to %2").arg(*smallest).arg(*largest)));
}

void ArtTest::pictureAndIcon() {
  QCOMPARE(art::Picture().size(), QSize(99, 108));
  const QIcon icon = art::WindowIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (int s : {16, 32, 48, 64, 128, 256}) {
    QVERIFY2(sizes.contains(QSize(s, s)), qPrintable(QString::number(s)));
    // Each size is drawn for itself, not scaled from another.
    const QImage drawn = Argb(QImage(QStringLiteral(":/art/icon%1.png").arg(s)));
    QCOMPARE(Argb(icon.pixmap(QSize(s, s)).toImage()), drawn);
  }
}

// The hot spot is the tip of the finger: opaque, and the highest point of
// the drawing.
void ArtTest::cursorTip() {
  const QCursor cursor = art::GlobeCursor();
  QCOMPARE(cursor.hotSpot(), QPoint(5, 0));
  const QImage image = Argb(cursor.pixmap().toImage());
  QCOMPARE(image.size(), QSize(32, 32));
  QVERIFY(qAlpha(image.pixel(5, 0)) >= 200);
  for (int x = 0; x < 32; ++x) {
    if (std::abs(x - 5) > 2) QVERIFY2(qAlpha(image.pixel(x, 0)) < 128, qPrintable(QString::number(x)));
  }
}

// The large picture lies 56 pixels from the left of the counter window under
// its #FFFF00 digits, on a ramp from black to #0000FF over 334 pixels. Every
// pixel of it, laid over the ramp, keeps a contrast of at least 3 to 1 with
// the yellow (the usual floor for large text).
void ArtTest::yellowTextStaysReadableOverPicture() {
  const QImage picture = Argb(art::Picture().toImage());
  const double yellow = Luminance(255, 255, 0);
  double worst = 100;
  QPoint worstAt;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y);
      const double a = qAlpha(p) / 255.0;
      const double ramp = 255.0 * (56 + x) / 333.0;
      const double l = Luminance(qRed(p) * a, qGreen(p) * a, qBlue(p) * a + ramp * (1 - a));
      const double contrast = (yellow + 0.05) / (l + 0.05);
      if (contrast < worst) {
        worst = contrast;
        worstAt = QPoint(x, y);
      }
    }
  }
  QVERIFY2(worst >= 3.0, qPrintable(QStringLiteral("contrast %1 at %2, %3").arg(worst).arg(worstAt.x()).arg(worstAt.y())));
}

QTEST_MAIN(ArtTest)
#include "Art_test.moc"
