// Positions and sizes of the windows are written in twips; the layout's
// conversion turns them into Qt's device-independent pixels (Qt scales
// those for high-DPI screens). Qt's points, sizes and rectangles of them.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "winutil/layout.h"

namespace twips {

inline constexpr int kPerPixel = layout::kTwipsPerPixel;
using layout::FromPixels;
using layout::ToPixels;

inline QPoint Point(double left, double top) { return {ToPixels(left), ToPixels(top)}; }
inline QSize Size(double width, double height) { return {ToPixels(width), ToPixels(height)}; }
inline QRect Rect(double left, double top, double width, double height) {
  return {Point(left, top), Size(width, height)};
}

}  // namespace twips
