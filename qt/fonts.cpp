#include "qt/fonts.h"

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

// Each named face's metric match as the font matcher's substitute for it:
// Qt takes a substitute only when the named family is not installed, and
// before any other fallback. Nothing here asks the font database, so the
// faces are resolved when a window first draws its texts, not while it is
// built.
void RegisterMatches() {
  static const bool registered = [] {
    for (const MetricMatch& known : kMatches) {
      if (known.match != nullptr)
        QFont::insertSubstitution(QLatin1String(known.family), QLatin1String(known.match));
    }
    return true;
  }();
  Q_UNUSED(registered);
}

}  // namespace

QFont NamedFont(const QString& family, double pointSize, bool bold) {
  RegisterMatches();
  QFont font(family);
  font.setPointSizeF(pointSize);
  QFont::Weight weight = bold ? QFont::Bold : QFont::Normal;
  for (const MetricMatch& known : kMatches) {
    if (family.compare(QLatin1String(known.family), Qt::CaseInsensitive) != 0) continue;
    // Where neither the face nor its match is installed, the style hint
    // leads the matcher to the platform's own sans or serif face.
    font.setStyleHint(known.hint);
    weight = std::max(weight, known.weight);
    break;
  }
  font.setWeight(weight);
  return font;
}
