#include "qt/art.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QString>
#include <cmath>

namespace art {

namespace {

// A picture of the resources, read as the PNG it is. Read any other way
// (a QPixmap or a QIcon given the file), Qt first asks every image format
// plugin whether it reads it, and so loads them all and the libraries they
// need.
QPixmap ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

// NAME.png, NAME@2x.png or NAME@3x.png, whichever suits the ratio, with the
// ratio set so that it keeps its logical size.
QPixmap ForRatio(const QString& name, qreal ratio) {
  const int drawn = ratio <= 1.0 ? 1 : ratio <= 2.0 ? 2 : 3;
  const QString path = drawn == 1 ? QStringLiteral(":/art/%1.png").arg(name)
                                  : QStringLiteral(":/art/%1@%2x.png").arg(name).arg(drawn);
  QPixmap pixmap = ReadPng(path);
  if (pixmap.isNull()) return pixmap;
  // Below 1 and above 3 Qt scales the nearest drawing when it paints.
  if (ratio < 1.0 || ratio > 3.0 || qFuzzyCompare(ratio, qreal(drawn))) {
    pixmap.setDevicePixelRatio(drawn);
    return pixmap;
  }
  const QSize logical = pixmap.size() / drawn;
  const QSize device(static_cast<int>(std::lround(logical.width() * ratio)),
                     static_cast<int>(std::lround(logical.height() * ratio)));
  pixmap = pixmap.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

}  // namespace

QPixmap GlobeFrame(int index, qreal ratio) {
  // An index outside the turn has no frame; an empty picture shows nothing.
  if (index < 0 || index > 7) return {};
  return ForRatio(QStringLiteral("globe%1").arg(index), ratio);
}

QPixmap Picture(qreal ratio) { return ForRatio(QStringLiteral("picture"), ratio); }

QIcon WindowIcon(int largest) {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    icon.addPixmap(ReadPng(QStringLiteral(":/art/icon%1.png").arg(size)));
    if (size >= largest) break;
  }
  return icon;
}

QCursor GlobeCursor(qreal ratio) {
  const QPixmap hand = ForRatio(QStringLiteral("cursor"), ratio);
  // Qt's X11 platform takes a pixmap cursor's hot spot in the pixmap's own
  // pixels, where the others take logical ones.
  const qreal spotScale = QGuiApplication::platformName() == QLatin1String("xcb") ? hand.devicePixelRatio() : 1.0;
  return QCursor(hand, qRound(5 * spotScale), 0);
}

}  // namespace art
