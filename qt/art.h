// The pictures, icon and cursor that the windows show (embedded resources).
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace art {

// The globe, the picture and the cursor come for a screen's device pixel
// ratio: drawn at 1, 2 and 3 times their size, the drawing that fits the
// ratio is used as it is, and at a ratio between those the next larger one
// is scaled down smoothly to the screen's pixels. Their size in logical
// pixels (QPixmap::deviceIndependentSize) is the same at every ratio.
QPixmap GlobeFrame(int index, qreal ratio = 1.0);  // 0 to 7, 32 x 32, one turn of a globe
QPixmap Picture(qreal ratio = 1.0);                // 99 x 108, transparent background
QCursor GlobeCursor(qreal ratio = 1.0);            // 32 x 32, hot spot (5, 0) as shown

// The icon's sizes from 16 up to the first that is at least `largest`
// pixels (all of them: 16, 32, 48, 64, 128 and 256).
QIcon WindowIcon(int largest = 256);

}  // namespace art
