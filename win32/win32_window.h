// The user32 call behind keep-on-top, apart from the windows that use it so
// that it is tested on its own.
#pragma once

#include <cstdint>

// The same type as windows.h declares (STRICT), without pulling it in here.
struct HWND__;
using HWND = HWND__*;

namespace win32 {

// Puts the window into the topmost band when the flag is exactly -1, and
// takes it out for any other value (a window out of it already is sent
// nothing, and is not activated); position and size stay.
void SetTopMost(HWND window, std::int16_t flag);

}  // namespace win32
