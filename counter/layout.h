// The counter window's layout: its controls as plain data, for every
// frontend.
#pragma once

#include <span>
#include <string_view>

#include "winutil/layout.h"

namespace counter {

// The window and its controls, from the top of the stacking order down.
// "imgGlobe" is the place of the turning globe's eight frames.
extern const layout::Form kForm;

// What a screen reader hears of a control beyond its name: how the
// keyboard reaches what the mouse does there.
struct Description {
  std::string_view control;
  std::string_view text;
};
extern const std::span<const Description> kDescriptions;

// The picture whose double-click keeps the window above all others: a
// screen reader hears keep-on-top as its checked state.
inline constexpr std::string_view kOnTopPicture = "Image1";

// Milliseconds between two ticks.
inline constexpr int kRefreshMs = 250;

}  // namespace counter
