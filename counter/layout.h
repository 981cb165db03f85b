// The counter window's layout: its controls as plain data, for every
// frontend.
#pragma once

#include "winutil/layout.h"

namespace counter {

// The window and its controls, from the top of the stacking order down.
// "imgGlobe" is the place of the turning globe's eight frames.
extern const layout::Form kForm;

// Milliseconds between two ticks.
inline constexpr int kRefreshMs = 250;

}  // namespace counter
