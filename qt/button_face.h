// Push buttons with a coloured face.
#pragma once

#include <QColor>

class QPushButton;

// Gives the button the face colour and the classic black text, so that a
// dark desktop theme's light text does not end up on the light face.
// Native styles (those of Windows and macOS, and desktop themes) draw push
// buttons in the system's colours and ignore the palette, so the button is
// drawn with the program's classic style, which paints from the palette.
void SetButtonFace(QPushButton& button, const QColor& face);
