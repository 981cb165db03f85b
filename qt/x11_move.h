// The X11 window manager's move of a window, asked for and called off by
// the program itself.
#pragma once

#include <QPointF>

class QWidget;

// Asks the window manager to move the window with the pointer, as a press
// on its title bar does, from the point where the left button was pressed
// (global, in the program's coordinates), so that the way the pointer has
// gone since counts. False away from X11 or where no manager offers it.
bool StartX11Move(QWidget& window, QPointF pressGlobal);

// Tells the window manager to drop a move that the program asked for but
// whose button was released before the manager took the pointer: the
// manager would otherwise move the window with no button held until the
// next click. Does nothing away from X11.
void CancelX11Move(QWidget& window);
