// The X11 window manager's move of a window, asked for and called off by
// the program itself.
#pragma once

#include <QPoint>
#include <QPointF>

class QWidget;

// Asks the window manager to move the window with the pointer, as a press
// on its title bar does, from the point where the left button was pressed
// (within the window, in the program's coordinates, fractions kept), so
// that the way the pointer has gone since counts to the screen's pixel.
// False away from X11 or where no manager offers it.
bool StartX11Move(QWidget& window, QPointF pressInWindow);

// Tells the window manager to drop a move that the program asked for but
// whose button was released before the manager took the pointer: the
// manager would otherwise move the window with no button held until the
// next click. Does nothing away from X11.
void CancelX11Move(QWidget& window);

// Asks the window manager to move the window by `way`, in the X server's
// pixels, which the program's scaled coordinates may not reach. False away
// from X11 or where no manager offers it.
bool MoveX11WindowBy(QWidget& window, QPoint way);
