// The About box's surfaces that its rules and both frontends name, by their
// object names in the layout (about/layout.cpp).
#pragma once

#include <array>
#include <string_view>

namespace about {

inline constexpr std::string_view kTitle = "lblTitle";      // the program's name
inline constexpr std::string_view kLine = "Line1";          // the rule under the title
inline constexpr std::string_view kVersion = "lblVersion";
inline constexpr std::string_view kCredit = "lblName";
inline constexpr std::string_view kPicture = "Image1";
// The e-mail address (0) and the web address (1), which turn red under the pointer.
inline constexpr std::array<std::string_view, 2> kContacts = {"lblContact_0", "lblContact_1"};
// What the program is for (0) and the notice (1).
inline constexpr std::array<std::string_view, 2> kExplanations = {"lblExplain_0", "lblExplain_1"};
inline constexpr std::string_view kDate = "lblDate";

}  // namespace about
