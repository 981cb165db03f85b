// The counter window's black-to-blue background.
#pragma once

#include "winutil/gradient.h"

class QWidget;

// Paints the ramp once into the window's persistent background.
void PaintGradient(QWidget& window);
