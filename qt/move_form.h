// Moving a window by dragging its background or its labels.
#pragma once

#include <QPointF>
#include <Qt>

class QMouseEvent;
class QWidget;

// Mouse button codes as the windows use them: 1 left, 2 right, 4 middle,
// 0 for any other button.
int MouseButtonCode(Qt::MouseButton button);

// Run at the start of a mouse-press handler, with where the press happened
// (global position): with the left button (code 1) the window follows the
// mouse from its first motion until the button is released, from exactly
// that point where the window system leaves the move to the program; a
// click without motion moves nothing. Any other button does nothing.
void DragWindow(QWidget& window, int buttonCode, QPointF pressGlobal);
// The same from the press itself: where it lies in its window, with the
// fractions of a pixel a scaled screen gives (the toolkit's global
// position is whole), so that the window moves by exactly the pointer's way
// in the screen's own pixels.
void DragWindow(QWidget& window, int buttonCode, const QMouseEvent& press);

// Makes a left-button press on `surface` drag `window`. Presses of any
// button on the surface are taken, so they do not reach its parent.
void InstallDragSurface(QWidget& surface, QWidget& window);
