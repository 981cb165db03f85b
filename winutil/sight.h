// What a user can see of a window's controls, from its layout and from
// which of them are shown at the moment, and the walk of the keyboard
// order; free of any toolkit, so that every frontend's keyboard rules agree.
#pragma once

#include <functional>
#include <string_view>

#include "winutil/layout.h"

namespace layout {

class Sight {
public:
  // `showing(name)`: the control itself is shown and enabled, whatever its
  // containers are.
  Sight(const Form& form, std::function<bool(std::string_view)> showing);

  // The control and every container that holds it are shown.
  bool InSight(std::string_view control) const;
  // A shown control stacked above it, or above one of the containers that
  // hold it, hides the whole control from sight and from the mouse.
  bool Covered(std::string_view control) const;

private:
  struct Area {
    int left, top, right, bottom;  // twips within the window
  };
  Area AreaOf(const Row& row) const;

  const Form& form_;
  std::function<bool(std::string_view)> showing_;
};

// The next control after `from` in the form's keyboard order (before it,
// when not `forward`; round from the end to the start) of those that take
// the focus and for which `stops` holds; empty when there is none other.
std::string_view NextInKeyboardOrder(const Form& form, std::string_view from, bool forward,
                                     const std::function<bool(std::string_view)>& stops);

}  // namespace layout
