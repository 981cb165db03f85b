// Test support: how readable a control's text is as it is drawn, and a
// desktop palette of light text on dark faces such as dark themes give.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>

namespace drawncontrast {

// The contrast ratio of two colours, from 1 (the same) to 21 (black and
// white), from their relative luminance in sRGB.
inline double ContrastRatio(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto linear = [](double channel) {
      return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The best contrast that the text of `control` reaches against what lies
// behind it. The control is drawn with its text and without it
// (`showText(false)`); each pixel that differs belongs to the text, and is
// compared with the same pixel drawn without the text. 0 when the text
// changes no pixel.
inline double DrawnTextContrast(QWidget& control, const std::function<void(bool)>& showText) {
  showText(true);
  const QImage with = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
  showText(false);
  const QImage without = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
  showText(true);
  double best = 0;
  for (int y = 0; y < std::min(with.height(), without.height()); ++y) {
    for (int x = 0; x < std::min(with.width(), without.width()); ++x) {
      const QRgb text = with.pixel(x, y);
      const QRgb face = without.pixel(x, y);
      if (text != face) best = std::max(best, ContrastRatio(QColor(text), QColor(face)));
    }
  }
  return best;
}

// The best contrast within `area` of an image against its most common
// colour, the face: for a part of a list that holds only a row's text.
inline double TextContrastInArea(const QImage& image, const QRect& area) {
  const QImage part = image.copy(area).convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> counts;
  for (int y = 0; y < part.height(); ++y)
    for (int x = 0; x < part.width(); ++x) ++counts[part.pixel(x, y)];
  QRgb face = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      face = it.key();
    }
  }
  double best = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    best = std::max(best, ContrastRatio(QColor(it.key()), QColor(face)));
  return best;
}

// Where a control drawn as `with` stands out at least 3:1 from the same
// control drawn as `without`: the bounding rectangle of those pixels, empty
// when none do. A mark of the focus spans both ways (a text cursor is a
// single column).
inline QRect StandingOut(const QImage& with, const QImage& without) {
  const QImage a = with.convertToFormat(QImage::Format_RGB32);
  const QImage b = without.convertToFormat(QImage::Format_RGB32);
  QRect area;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      if (ContrastRatio(QColor(a.pixel(x, y)), QColor(b.pixel(x, y))) >= 3.0) area |= QRect(x, y, 1, 1);
  return area;
}

// Light text on dark faces in every role a control paints with, as a dark
// desktop theme sets them.
inline QPalette DarkDesktopPalette() {
  const QColor face(0x35, 0x35, 0x35);
  const QColor field(0x2D, 0x2D, 0x2D);
  const QColor text(0xEE, 0xEE, 0xEC);
  QPalette palette(face);
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Mid,
                                   QPalette::AlternateBase, QPalette::ToolTipBase})
    palette.setColor(role, face);
  palette.setColor(QPalette::Base, field);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                                   QPalette::BrightText, QPalette::ToolTipText,
                                   QPalette::HighlightedText})
    palette.setColor(role, text);
  palette.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9E));
  palette.setColor(QPalette::PlaceholderText, QColor(0x92, 0x95, 0x95));
  return palette;
}

}  // namespace drawncontrast
