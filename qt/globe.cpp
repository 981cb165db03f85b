#include "qt/globe.h"

#include <QPainter>

#include "qt/art.h"

namespace counter {

GlobeImage::GlobeImage(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

const QPixmap& GlobeImage::Shown() const { return frames_.at(static_cast<std::size_t>(frame_)); }

void GlobeImage::ShowFrame(int frame) {
  const qreal ratio = devicePixelRatioF();
  if (ratio != framesRatio_) {
    frames_ = {};
    framesRatio_ = ratio;
  }
  QPixmap& picture = frames_.at(static_cast<std::size_t>(frame));
  if (picture.isNull()) picture = art::GlobeFrame(frame, ratio);
  frame_ = frame;
  update();
}

void GlobeImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, Shown());
}

}  // namespace counter
