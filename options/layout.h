// The options dialog's layout: its controls as plain data, for every
// frontend.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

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

// An entry of a list: its text and its item data (the month, the day, the
// zone's hours).
struct Entry {
  std::string text;
  int data = 0;
  bool operator==(const Entry&) const = default;
};

// The entries that a list or combo box of the dialog holds when the dialog
// opens; none for any other control.
std::vector<Entry> Entries(std::string_view control);

}  // namespace options
