// Where a dialog goes over the counter window, free of any toolkit.
#pragma once

namespace centring {

// A place in twips, single precision: halves of a twip survive as they are.
struct TopLeft {
  float left = 0, top = 0;
  bool operator==(const TopLeft&) const = default;
};

// A window's outer frame (borders and title bar included), in twips.
struct Frame {
  double left = 0, top = 0, width = 0, height = 0;
};

// A dialog of the given outer size (twips) centred over the counter
// window's outer frame, with a top or left edge at 0 or less moved to 1 twip;
// the right and bottom edges are not held on the screen.
TopLeft CenteredTopLeft(double dialogWidth, double dialogHeight, const Frame& main);

}  // namespace centring
