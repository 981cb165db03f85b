// Push buttons with a coloured face.
#pragma once

#include <QColor>

class QPushButton;

// Gives the button the face colour. Native styles (those of Windows and
// macOS, and desktop themes) draw push buttons in the system's colours and
// ignore the palette, so the button is drawn with Qt's palette-driven
// Fusion style.
void SetButtonFace(QPushButton& button, const QColor& face);
