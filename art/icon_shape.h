// The window icon's hourglass as shapes on a grid of 16 units: the one
// geometry that the PNG icons are painted from and the SVG icons written
// from.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <array>

namespace icon {

inline const QColor kOutline(0x24, 0x16, 0x08);
inline const QColor kGlass(220, 242, 255, 235);
inline const QColor kSand(0xf0, 0xa8, 0x28);
inline const QColor kWoodLight(0xb0, 0x74, 0x3a);  // the boards' top, shading to
inline const QColor kWoodDark(0x6a, 0x3e, 0x18);   // this at their bottom

// The glass: two bulbs meeting in a neck.
QPainterPath Glass();
// The sand: what is left above and the heap below, each inside the glass,
// and the stream between them.
struct Sand {
  QPainterPath top;
  QPainterPath heap;
  QRectF stream;
};
Sand SandShapes();
// The two boards, top and bottom.
std::array<QRectF, 2> Boards();

// Outline widths in units: whole pixels at 32 pixels and below, so that the
// boards keep sharp edges; finer above, and in the scalable drawing (size 0).
struct Lines {
  double board;
  double glass;
};
Lines LinesFor(int size);

}  // namespace icon
