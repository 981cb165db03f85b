// Where a widget puts ink: the rows it draws into, on a clear surface.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <utility>

// The first and last rows of the widget's ink, in its own coordinates; -1
// when it inks none.
inline std::pair<int, int> InkRows(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}
