// Moving a window by dragging its background or its labels.
#pragma once

#include <Qt>

class QWidget;

// Mouse button codes as the windows use them: 1 left, 2 right, 4 middle,
// 0 for any other button.
int MouseButtonCode(Qt::MouseButton button);

// Run at the start of a mouse-press handler: with the left button (code 1)
// the window follows the mouse until the button is released; any other
// button does nothing.
void DragWindow(QWidget& window, int buttonCode);

// Makes a left-button press on `surface` drag `window`.
void InstallDragSurface(QWidget& surface, QWidget& window);
