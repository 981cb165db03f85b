// The counter window's controls that its rules and both frontends name, by
// their object names in the layout (counter/layout.cpp).
#pragma once

#include <string_view>

namespace counter {

inline constexpr std::string_view kSetup = "cmdSetup";        // opens the options dialog
inline constexpr std::string_view kGlobe = "imgGlobe";        // the turning globe: opens the About box
inline constexpr std::string_view kMessage = "lblMessage";    // the user's message
inline constexpr std::string_view kDayText = "lblDispDay";    // the days, or years and days
inline constexpr std::string_view kTimeText = "lblDispTime";  // hh:mm:ss
// The picture whose double-click keeps the window above all others: a
// screen reader hears it as a check box, named and described as a picture,
// checked while the window is kept on top; its action is the double-click.
inline constexpr std::string_view kOnTopPicture = "Image1";

}  // namespace counter
