// The pictures, icon and cursor that the windows show (embedded resources).
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace art {

QPixmap GlobeFrame(int index);  // 0 to 7, 32 x 32, one turn of a globe
QPixmap Picture();              // 99 x 108, transparent background
QIcon WindowIcon();             // 16, 32 and larger sizes
QCursor GlobeCursor();          // 32 x 32, hot spot (5, 0)

}  // namespace art
