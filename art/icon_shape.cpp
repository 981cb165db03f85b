#include "icon_shape.h"

#include <QPolygonF>

namespace icon {

QPainterPath Glass() {
  QPainterPath glass;
  glass.addPolygon(QPolygonF({{3.5, 3.5},
                              {12.5, 3.5},
                              {12.5, 4.5},
                              {8.9, 7.5},
                              {8.9, 8.5},
                              {12.5, 11.5},
                              {12.5, 12.5},
                              {3.5, 12.5},
                              {3.5, 11.5},
                              {7.1, 8.5},
                              {7.1, 7.5},
                              {3.5, 4.5}}));
  glass.closeSubpath();
  return glass;
}

Sand SandShapes() {
  const QPainterPath glass = Glass();
  QPainterPath top;
  top.addPolygon(QPolygonF({{4.8, 5.6}, {11.2, 5.6}, {8, 8.2}}));
  QPainterPath heap;
  heap.addPolygon(QPolygonF({{4.2, 12}, {6.5, 9.8}, {9.5, 9.8}, {11.8, 12}}));
  return {top.intersected(glass), heap.intersected(glass), QRectF(7.6, 7.8, 0.8, 2.2)};
}

std::array<QRectF, 2> Boards() { return {QRectF(1.5, 0.5, 13, 3), QRectF(1.5, 12.5, 13, 3)}; }

Lines LinesFor(int size) {
  if (size > 0 && size <= 32) return {1.0, 0.8};
  return {0.7, 0.7};
}

}  // namespace icon
