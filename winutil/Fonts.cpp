#include "winutil/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <algorithm>

namespace {

struct MetricMatch {
  const char* family;     // as the layouts name it
  const char* match;      // an installed family with the same widths, or nullptr
  QFont::StyleHint hint;  // the kind of face, for the font matcher's last resort
  QFont::Weight weight;   // the weight the named face stands for
};

// Liberation Sans and Serif share Arial's and Times New Roman's widths; no
// free face matches Arial Black, so the black weight of Liberation Sans
// stands in for it. The old dialog face MS Sans Serif is close to Arial's
// widths too, and far narrower than most platforms' default sans, so texts
// laid out for it fit their boxes.
constexpr MetricMatch kMatches[] = {
    {"Arial", "Liberation Sans", QFont::SansSerif, QFont::Normal},
    {"Times New Roman", "Liberation Serif", QFont::Serif, QFont::Normal},
    {"Arial Black", "Liberation Sans", QFont::SansSerif, QFont::Black},
    {"MS Sans Serif", "Liberation Sans", QFont::SansSerif, QFont::Normal},
};

// Whether a family is installed, asked of the font database once per family
// and run: each question goes through the whole font configuration, and the
// windows ask it for every control.
bool Installed(const QString& family) {
  static QHash<QString, bool> known;
  const QString key = family.toCaseFolded();
  if (const auto found = known.constFind(key); found != known.constEnd()) return *found;
  const bool installed = QFontDatabase::hasFamily(family);
  known.insert(key, installed);
  return installed;
}

}  // namespace

QFont NamedFont(const QString& family, double pointSize, bool bold) {
  QFont font(family);
  font.setPointSizeF(pointSize);
  QFont::Weight weight = bold ? QFont::Bold : QFont::Normal;

  for (const MetricMatch& known : kMatches) {
    if (family.compare(QLatin1String(known.family), Qt::CaseInsensitive) != 0) continue;
    font.setStyleHint(known.hint);
    weight = std::max(weight, known.weight);
    if (!Installed(family)) {
      if (known.match != nullptr && Installed(QLatin1String(known.match))) {
        font.setFamily(QLatin1String(known.match));
      } else {
        // The platform's own sans face, or its serif one.
        const QFont fallback = known.hint == QFont::Serif
                                   ? QFont(QStringLiteral("serif"))
                                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setFamily(QFontInfo(fallback).family());
      }
    }
    break;
  }
  font.setWeight(weight);
  return font;
}
