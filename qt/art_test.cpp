// The embedded pictures: that they are there (the resources of the static
// library register themselves), their sizes, their transparent backgrounds,
// the turn of the globe, the cursor's tip, the contrast of the large
// picture behind the counter's yellow digits, and the drawings for screens
// of high density.
#include "qt/art.h"

#include <QFile>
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

// The sum of the squared steps of the alpha channel between neighbouring
// pixels, over the ring from 0.8 to 1.2 times the radius around the centre:
// the same outline drawn sharper puts its whole step into fewer pixels, and
// the sum grows.
double RimEnergy(const QImage& image, double radius) {
  const double centre = image.width() / 2.0;
  double energy = 0;
  for (int y = 0; y + 1 < image.height(); ++y) {
    for (int x = 0; x + 1 < image.width(); ++x) {
      const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
      if (distance < 0.8 * radius || distance > 1.2 * radius) continue;
      const int here = qAlpha(image.pixel(x, y));
      const double dx = (qAlpha(image.pixel(x + 1, y)) - here) / 255.0;
      const double dy = (qAlpha(image.pixel(x, y + 1)) - here) / 255.0;
      energy += dx * dx + dy * dy;
    }
  }
  return energy;
}

// The pixels of the ring that are neither clear nor opaque: the width of
// the outline's soft edge, summed round it.
int RimBlur(const QImage& image, double radius) {
  const double centre = image.width() / 2.0;
  int partial = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
      if (distance < 0.8 * radius || distance > 1.2 * radius) continue;
      const int alpha = qAlpha(image.pixel(x, y));
      partial += alpha > 25 && alpha < 230;
    }
  }
  return partial;
}

QImage Scaled(const QImage& image, QSize size) {
  return Argb(image).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
  // First: the slots after it read the files themselves, as Qt reads any image.
  void readingTheArtLoadsNoImagePlugin();
  void resourceLoads_data();
  void resourceLoads();
  void globeFrames();
  void globeFrameOutOfRange_data();
  void globeFrameOutOfRange();
  void globeTurnsInPlace();
  void pictureAndIcon();
  void cursorTip();
  void yellowTextStaysReadableOverPicture();
  void largerDrawingsShowTheSame_data();
  void largerDrawingsShowTheSame();
  void drawingForTheRatio_data();
  void drawingForTheRatio();
  void globeSharperAtTwice();
  void windowIconSizes();
};

// Every picture, the cursor and the icon are read as the PNGs they are:
// reading them loads none of Qt's image format plugins (and the libraries
// they bring, such as the JPEG decoder), which would cost every start and
// the program's memory for nothing.
void ArtTest::readingTheArtLoadsNoImagePlugin() {
#ifdef Q_OS_LINUX
  for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
    for (int i = 0; i < 8; ++i) QVERIFY(!art::GlobeFrame(i, ratio).isNull());
    QVERIFY(!art::Picture(ratio).isNull());
    QVERIFY(!art::GlobeCursor(ratio).pixmap().isNull());
  }
  QVERIFY(!art::WindowIcon().pixmap(256).isNull());
  QFile maps(QStringLiteral("/proc/self/maps"));
  QVERIFY(maps.open(QIODevice::ReadOnly));
  const QByteArray mapped = maps.readAll();
  QVERIFY2(!mapped.contains("/imageformats/"), "an image format plugin was loaded");
#else
  QSKIP("reads the process's mappings, which Linux shows");
#endif
}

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
  for (int scale : {2, 3}) {
    for (int i = 0; i < 8; ++i) {
      const QString name = QStringLiteral("globe%1@%2x.png").arg(i).arg(scale);
      QTest::newRow(qPrintable(name)) << ":/art/" + name << QSize(32, 32) * scale;
    }
    const QString picture = QStringLiteral("picture@%1x.png").arg(scale);
    QTest::newRow(qPrintable(picture)) << ":/art/" + picture << QSize(99, 108) * scale;
    const QString cursor = QStringLiteral("cursor@%1x.png").arg(scale);
    QTest::newRow(qPrintable(cursor)) << ":/art/" + cursor << QSize(32, 32) * scale;
  }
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

// The drawings at twice and three times the size, brought down to the
// smaller one, show the same picture: nothing is missing or out of place.
void ArtTest::largerDrawingsShowTheSame_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("scale");
  for (int scale : {2, 3}) {
    for (int i = 0; i < 8; ++i)
      QTest::newRow(qPrintable(QStringLiteral("globe%1 %2x").arg(i).arg(scale))) << QStringLiteral("globe%1").arg(i) << scale;
    QTest::newRow(qPrintable(QStringLiteral("picture %1x").arg(scale))) << QStringLiteral("picture") << scale;
    QTest::newRow(qPrintable(QStringLiteral("cursor %1x").arg(scale))) << QStringLiteral("cursor") << scale;
  }
}

void ArtTest::largerDrawingsShowTheSame() {
  QFETCH(QString, name);
  QFETCH(int, scale);
  const QImage small = Argb(QImage(QStringLiteral(":/art/%1.png").arg(name)));
  const QImage large = Argb(QImage(QStringLiteral(":/art/%1@%2x.png").arg(name).arg(scale)));
  const double difference = MeanDifference(Scaled(large, small.size()), small);
  QVERIFY2(difference < 4.0, qPrintable(QString::number(difference)));
}

// Each ratio gets the drawing that fits it: at 1, 2 and 3 the drawing of
// that scale as it is, between them the next larger one brought to the
// screen's pixels; the size in logical pixels stays.
void ArtTest::drawingForTheRatio_data() {
  QTest::addColumn<qreal>("ratio");
  QTest::addColumn<QString>("drawn");      // the drawing it comes from
  QTest::addColumn<qreal>("pixelRatio");   // the ratio the pixmap carries
  QTest::newRow("1") << qreal(1.0) << "" << qreal(1.0);
  QTest::newRow("1.25") << qreal(1.25) << "@2x" << qreal(1.25);
  QTest::newRow("1.5") << qreal(1.5) << "@2x" << qreal(1.5);
  QTest::newRow("1.75") << qreal(1.75) << "@2x" << qreal(1.75);
  QTest::newRow("2") << qreal(2.0) << "@2x" << qreal(2.0);
  QTest::newRow("2.5") << qreal(2.5) << "@3x" << qreal(2.5);
  QTest::newRow("3") << qreal(3.0) << "@3x" << qreal(3.0);
  QTest::newRow("4: Qt scales the largest") << qreal(4.0) << "@3x" << qreal(3.0);
  QTest::newRow("0.5: Qt scales the smallest") << qreal(0.5) << "" << qreal(1.0);
}

void ArtTest::drawingForTheRatio() {
  QFETCH(qreal, ratio);
  QFETCH(QString, drawn);
  QFETCH(qreal, pixelRatio);
  struct Case {
    QString name;
    QPixmap pixmap;
    QSize logical;
  };
  const QCursor cursor = art::GlobeCursor(ratio);
  const Case cases[] = {
      {QStringLiteral("globe3"), art::GlobeFrame(3, ratio), QSize(32, 32)},
      {QStringLiteral("picture"), art::Picture(ratio), QSize(99, 108)},
      {QStringLiteral("cursor"), cursor.pixmap(), QSize(32, 32)},
  };
  for (const Case& c : cases) {
    QVERIFY2(!c.pixmap.isNull(), qPrintable(c.name));
    QCOMPARE(c.pixmap.devicePixelRatio(), pixelRatio);
    const QSize device(qRound(c.logical.width() * pixelRatio), qRound(c.logical.height() * pixelRatio));
    QCOMPARE(c.pixmap.size(), device);
    const QSizeF logical = c.pixmap.deviceIndependentSize();
    QVERIFY2(qAbs(logical.width() - c.logical.width()) < 0.5 && qAbs(logical.height() - c.logical.height()) < 0.5,
             qPrintable(c.name));
    // Taken as it is where the scale fits, else brought smoothly to size.
    QImage source = Argb(QImage(QStringLiteral(":/art/%1%2.png").arg(c.name, drawn)));
    source.setDevicePixelRatio(1.0);  // a name ending in @2x sets it
    QImage shown = Argb(c.pixmap.toImage());
    shown.setDevicePixelRatio(1.0);
    if (source.size() == device) {
      QCOMPARE(shown, source);
    } else {
      // Compared with their colours premultiplied, as scaling works: the
      // colour of a nearly clear pixel hardly shows.
      constexpr auto kPremultiplied = QImage::Format_ARGB32_Premultiplied;
      const QImage smooth =
          source.convertToFormat(kPremultiplied).scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      const double difference = MeanDifference(shown.convertToFormat(kPremultiplied), smooth);
      QVERIFY2(difference < 1.0, qPrintable(c.name + QStringLiteral(": ") + QString::number(difference)));
    }
  }
  // The hot spot stays on the tip of the finger, in logical pixels.
  QCOMPARE(cursor.hotSpot(), QPoint(5, 0));
  const QImage hand = Argb(cursor.pixmap().toImage());
  QVERIFY(qAlpha(hand.pixel(qRound(5 * pixelRatio), 0)) >= 128);
}

// At twice the size the globe's outline is drawn for the finer pixels, not
// blown up from the small drawing: its rim has a steeper edge than the small
// globe scaled up smoothly, and a narrower soft edge than either that or the
// small globe scaled up by repeating its pixels.
void ArtTest::globeSharperAtTwice() {
  for (int i = 0; i < 8; ++i) {
    const QImage twice = Argb(art::GlobeFrame(i, 2.0).toImage());
    const QImage small = Argb(art::GlobeFrame(i).toImage());
    const QImage smooth = Scaled(small, twice.size());
    const QImage blocky = small.scaled(twice.size());
    const double radius = 14.5 * 2;
    const QString figures = QStringLiteral("frame %1: steepness %2 against %3; soft edge %4 against %5 and %6")
                                .arg(i)
                                .arg(RimEnergy(twice, radius))
                                .arg(RimEnergy(smooth, radius))
                                .arg(RimBlur(twice, radius))
                                .arg(RimBlur(smooth, radius))
                                .arg(RimBlur(blocky, radius));
    QVERIFY2(RimEnergy(twice, radius) > 1.5 * RimEnergy(smooth, radius), qPrintable(figures));
    QVERIFY2(RimBlur(twice, radius) < 0.75 * RimBlur(smooth, radius), qPrintable(figures));
    QVERIFY2(RimBlur(twice, radius) < 0.75 * RimBlur(blocky, radius), qPrintable(figures));
  }
}

void ArtTest::windowIconSizes() {
  QCOMPARE(art::WindowIcon(32).availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
  QCOMPARE(art::WindowIcon(64).availableSizes().size(), 4);
  QCOMPARE(art::WindowIcon(96).availableSizes().last(), QSize(128, 128));
  QCOMPARE(art::WindowIcon(1000).availableSizes().size(), 6);
}

QTEST_MAIN(ArtTest)
#include "art_test.moc"
