#include "qt/top_most_window.h"

#include <QWidget>
#include <QWindow>

#include "qt/frame_extents.h"
#include "winutil/centring.h"
#include "winutil/top_most.h"
#include "qt/twips.h"


void SetTopMost(QWidget& window, std::int16_t flag) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, topmost::KeepsOnTop(flag));
  // setWindowFlags() would hide the window and create it anew; instead the
  // widget's own record and the live window are changed side by side, so
  // that a later re-creation keeps the same band.
  window.overrideWindowFlags(flags);
  if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

void CenterOverMain(QWidget& dialog, QWidget& main) {
  const QRect frame = OuterFrame(main);
  const centring::Frame mainTwips{twips::FromPixels(frame.left()), twips::FromPixels(frame.top()),
                                  twips::FromPixels(frame.width()), twips::FromPixels(frame.height())};
  const QSize outer = OuterFrame(dialog).size();
  const centring::TopLeft topLeft = centring::CenteredTopLeft(
      twips::FromPixels(outer.width()), twips::FromPixels(outer.height()), mainTwips);
  dialog.move(twips::Point(topLeft.left, topLeft.top));
}

void PassTopMostToDialog(QWidget& dialog, QWidget& main, std::int16_t onTop) {
  if (!topmost::KeepsOnTop(onTop)) return;
  SetTopMost(main, 0);
  SetTopMost(dialog, -1);
}

void ReturnTopMostToMain(QWidget& dialog, QWidget& main, std::int16_t onTop) {
  if (!topmost::KeepsOnTop(onTop)) return;
  SetTopMost(dialog, 0);
  SetTopMost(main, -1);
}
