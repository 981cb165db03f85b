// The counter window's black-to-blue ramp as filled boxes, free of any
// toolkit: each frontend draws the boxes in its own way.
#pragma once

#include <vector>

// One filled box of the ramp, corners in the window's units (twips).
struct GradientBox {
  int left, top, right, bottom;  // from (x - 1, -1) to (x + 2, h)
  int blue;                      // 0 to 255
};

// The boxes for a client area of the given size in twips, in drawing order:
// a later box covers the one unit it shares with the box before.
std::vector<GradientBox> GradientBoxes(double clientWidth, double clientHeight);
