// The turning globe of the counter window: one surface that draws the
// frame it is told, so that a turn changes no control's visibility (which
// would make the toolkit ask the window system where the pointer is, tell
// a screen reader of a control shown and one hidden, and drop the tool tip
// at every tick).
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

namespace counter {

class GlobeImage : public QWidget {
  Q_OBJECT
  // The frame shown, 0 to 7.
  Q_PROPERTY(int globeFrame READ Frame)

public:
  explicit GlobeImage(QWidget* parent);

  // Draws frame `frame` (0 to 7) from the next paint on; only the globe's
  // own rectangle is repainted. Each frame's picture is decoded the first
  // time it shows, for the screen's pixel ratio.
  void ShowFrame(int frame);
  int Frame() const { return frame_; }

  // The picture drawn for the frame now shown.
  const QPixmap& Shown() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::array<QPixmap, 8> frames_;
  qreal framesRatio_ = 0;  // the pixel ratio the decoded frames are for
  int frame_ = 0;
};

}  // namespace counter
