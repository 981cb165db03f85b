// The user32 calls behind dragging and keep-on-top on Windows. Free of Qt,
// so that the window-free Windows build compiles and tests it on its own.
#pragma once

#include <cstdint>

// The same type as windows.h declares (STRICT), without pulling it in here.
struct HWND__;
using HWND = HWND__*;

namespace win32 {

// Gives up the mouse capture and starts the window manager's own move loop,
// as for a press on the title bar; returns when the button is released.
void StartCaptionDrag(HWND window);

// Puts the window into the topmost band when the flag is exactly -1, and
// takes it out for any other value; position and size stay.
void SetTopMost(HWND window, std::int16_t flag);

}  // namespace win32
