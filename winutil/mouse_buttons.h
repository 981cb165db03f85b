// The mouse buttons by the codes that the windows' rules take, whatever
// the toolkit or the system calls them.
#pragma once

namespace mouse {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

}  // namespace mouse
