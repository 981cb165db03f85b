// Positions and sizes of the windows are written in twips; this is the one
// place that turns them into Qt's device-independent pixels (15 twips a
// pixel at 96 dpi; Qt scales for high-DPI screens).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace twips {

inline constexpr int kPerPixel = 15;

inline int ToPixels(double twips) { return static_cast<int>(std::lround(twips / kPerPixel)); }
inline double FromPixels(int pixels) { return static_cast<double>(pixels) * kPerPixel; }

inline QPoint Point(double left, double top) { return {ToPixels(left), ToPixels(top)}; }
inline QSize Size(double width, double height) { return {ToPixels(width), ToPixels(height)}; }
inline QRect Rect(double left, double top, double width, double height) {
  return {Point(left, top), Size(width, height)};
}

}  // namespace twips
