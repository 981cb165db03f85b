// The counter window's layout: its controls as plain data, for every
// frontend.
#pragma once

#include <span>
#include <string_view>

#include "counter/names.h"
#include "winutil/layout.h"
#include "winutil/screen_reader.h"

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

// What a screen reader hears of a counter control: what layout::HeardAs
// says, described as kDescriptions describes it, and the on-top picture a
// check box (Orca reads a state only on check boxes, option buttons and
// toggle buttons).
layout::Heard HeardAs(const layout::Row& row);

// Milliseconds between two ticks.
inline constexpr int kRefreshMs = 250;

}  // namespace counter
