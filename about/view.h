// What the About box's presenter asks of a window: a frontend (Qt, Win32,
// a test's record of calls) implements these few calls over its own box.
#pragma once

namespace about {

class View {
public:
  virtual ~View() = default;

  // Centred over the counter window, a top or left edge at 0 or less moved
  // to 1 twip.
  virtual void PlaceOverCounter() = 0;
  // The keep-on-top band: to the box (the counter window leaves it, the box
  // enters it), or back to the counter window.
  virtual void PassTopMost(bool toBox) = 0;
};

}  // namespace about
