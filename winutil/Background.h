// The counter window's black-to-blue background.
#pragma once

#include <cstdint>
#include <vector>

class QWidget;

// One filled box of the ramp, corners in the window's units (twips).
struct GradientBox {
  int left, top, right, bottom;  // from (x - 1, -1) to (x + 2, h)
  int blue;                      // 0 to 255
};

// The boxes for a client area of the given size in twips, in drawing order.
std::vector<GradientBox> GradientBoxes(double clientWidth, double clientHeight);

// Paints the ramp once into the window's persistent background.
void PaintGradient(QWidget& window);
