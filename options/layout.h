// The options dialog's layout: its controls as plain data, for every
// frontend.
#pragma once

#include <array>
#include <string_view>

#include "winutil/layout.h"

namespace options {

// The dialog and every control on it; index 0 of a pair is the source
// side, 1 the target side.
extern const layout::Form kForm;

// The entries of both zone lists, from -12 to +12 hours; only the first six
// characters of an entry are ever used.
extern const std::array<std::string_view, 25> kZoneEntries;

// The month list holds "1" to "12", the day list "1" to "31" when the
// dialog opens.
inline constexpr int kMonthEntries = 12;
inline constexpr int kDayEntries = 31;

}  // namespace options
