#include "art/Art.h"

#include <QString>

namespace art {

QPixmap GlobeFrame(int index) {
  // An index outside the turn has no frame; an empty picture shows nothing.
  if (index < 0 || index > 7) return {};
  return QPixmap(QStringLiteral(":/art/globe%1.png").arg(index));
}

QPixmap Picture() { return QPixmap(QStringLiteral(":/art/picture.png")); }

QIcon WindowIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/art/icon%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

QCursor GlobeCursor() { return QCursor(QPixmap(QStringLiteral(":/art/cursor.png")), 5, 0); }

}  // namespace art
