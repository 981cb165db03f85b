// The About box's layout: its surfaces as plain data, for every frontend.
#pragma once

#include "winutil/layout.h"

namespace about {

// The box and its surfaces, from the top of the stacking order down. Every
// surface drags the box with the left button.
extern const layout::Form kForm;

}  // namespace about
