// The frame that the window manager puts around a top-level window.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The borders and title bar the window manager will give a window that has
// not shown yet, asked of it before the window first shows (X11 window
// managers answer this); no margins where the window system cannot tell.
// Asked once per window; later calls give the same answer.
QMargins ExpectedFrameMargins(QWidget& window);

// The window's outer frame: as the window system reports it once the window
// has shown; before, where the frame will be when it shows at its place.
QRect OuterFrame(QWidget& window);
