#include "qt/background.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include "qt/twips.h"

void PaintGradient(QWidget& window) {
  const QSize size = window.size();
  const qreal ratio = window.devicePixelRatioF();
  QPixmap background(size * ratio);
  background.setDevicePixelRatio(ratio);
  background.fill(Qt::black);
  {
    QPainter painter(&background);
    painter.scale(1.0 / twips::kPerPixel, 1.0 / twips::kPerPixel);
    for (const GradientBox& box :
         GradientBoxes(twips::FromPixels(size.width()), twips::FromPixels(size.height()))) {
      painter.fillRect(QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top),
                       QColor(0, 0, box.blue));
    }
  }
  // The pixmap is the window's background brush: Qt fills the window with it
  // on every repaint, so nothing draws the ramp again.
  QPalette palette = window.palette();
  palette.setBrush(QPalette::Window, QBrush(background));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
}
