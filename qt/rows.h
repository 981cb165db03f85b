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
#include "qt/translated.h"
#include "qt/twips.h"
#include "winutil/layout.h"

namespace rows {

inline QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor Colour(std::int32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// The row's place within its container, in Qt's device-independent pixels,
// mirrored in a right-to-left language.
inline QRect Place(const layout::Form& form, const layout::Row& row) {
  const layout::Box box = layout::ToPixels(form, row, TranslatedDirection());
  return {box.left, box.top, box.width, box.height};
}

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
    case layout::Align::kWrapRight:
      return Qt::AlignRight | Qt::AlignTop;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// The row's alignment as drawn in the catalog's direction; in a mirrored
// window left and right as the mirrored layout says, which Qt would
// otherwise turn round once more.
inline Qt::Alignment Alignment(const layout::Form& form, const layout::Row& row) {
  const layout::Direction direction = TranslatedDirection();
  const Qt::Alignment aligned = Alignment(layout::Aligned(form, row, direction));
  return direction == layout::Direction::kRightToLeft ? aligned | Qt::AlignAbsolute : aligned;
}

// The way a row's control reads: right to left in a mirrored window, but
// where its container keeps left to right.
inline Qt::LayoutDirection Direction(const layout::Form& form, const layout::Row& row) {
  return layout::RightToLeft(form, row, TranslatedDirection()) ? Qt::RightToLeft : Qt::LeftToRight;
}

}  // namespace rows
