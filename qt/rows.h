// A layout row's values as Qt takes them: the one place the Qt frontend
// turns the plain data of winutil/layout.h into Qt types.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <string_view>

#include "qt/fonts.h"
#include "qt/twips.h"
#include "winutil/layout.h"

namespace rows {

inline QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor Colour(std::int32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// The row's place within its container, in Qt's device-independent pixels.
inline QRect Place(const layout::Row& row) { return twips::Rect(row.left, row.top, row.width, row.height); }

// The row's font; a row that names no family takes `fallback`.
inline QFont Font(const layout::Font& font, const QFont& fallback) {
  return font.family.empty() ? fallback : NamedFont(Text(font.family), font.points, font.bold);
}

inline Qt::Alignment Alignment(layout::Align align) {
  switch (align) {
    case layout::Align::kLeft:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case layout::Align::kCentre:
      return Qt::AlignCenter;
    case layout::Align::kRight:
      return Qt::AlignRight | Qt::AlignVCenter;
    case layout::Align::kWrap:
      return Qt::AlignLeft | Qt::AlignTop;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace rows
